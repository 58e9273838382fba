// The level file reader, and for every file it accepts the builder and a
// second of physics: a level the reader lets through must never crash the
// game when the player reaches it.
#include <cstddef>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenEngine.h"
#include "fuzz_input.h"
#include "game/common/Registry.h"
#include "game/core/LevelFile.h"
#include "game/core/LevelFileError.h"
#include "game/scene/GameScene.h"
#include "game/scene/LevelBuilder.h"

using namespace inkway;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const game::GameConfig config = [] {
    Log::SetStderrEnabled(false);
    Physics2D::LoadSettings(INKWAY_SOURCE_DIR "/assets/config/physics.json");
    return game::GameScene::LoadConfig(INKWAY_SOURCE_DIR "/assets");
  }();
  game::LevelData level;
  try {
    level = game::LevelFile::Parse(fuzz::Text(data, size), "fuzz.json");
  } catch (const game::LevelFileError&) {
    return 0;
  }
  auto prefs = PrefStore::OpenInMemory();
  Prefs::Bind(prefs.get());
  {
    game::Registry registry;
    game::Registry::Scope scope(registry);
    PhysicsWorld physics;
    Engine engine;
    Scene::SetCurrent(&engine.scene());
    physics.Attach(engine);
    TweenEngine::Main().Clear();
    TweenEngine::Main().AttachTo(engine);
    game::LevelBuilder::Build(engine.scene(), nullptr, level, config);
    for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);
    Scene::SetCurrent(nullptr);
  }
  TweenEngine::Main().Clear();
  PhysicsWorld::SetCurrent(nullptr);
  Prefs::Bind(nullptr);
  return 0;
}
