#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/LevelFile.h"
#include "game/core/LevelManager.h"
#include "game/scene/GameScene.h"
#include "game/scene/UiScene.h"
#include "game/ui/UIController.h"
#include "platform/clock/FakeClock.h"
#include "platform/haptics/FakeHaptics.h"
#include "platform/link/FakeLinkOpener.h"
#include "platform/network/FakeNetwork.h"

namespace inkway::test {

// The game scene with its screens, headless, as the app builds it: physics,
// tweens and skeletons in the frame loop, prefs in memory, a silent device
// that records every sound, and fakes for haptics, links and network.
// `Boot` may run again on the same store: a second start of the game.
class UiWorld {
 public:
  static constexpr const char* kStore = "https://inkway.example.com/store";

  explicit UiWorld(int levelCount = 1) {
    prefs_ = PrefStore::OpenInMemory();
    Prefs::Bind(prefs_.get());
    config_ = game::GameScene::LoadConfig(INKWAY_SOURCE_DIR "/assets");
    const auto shipped = game::LevelFile::LoadFolder(INKWAY_SOURCE_DIR "/assets/levels");
    for (int i = 0; i < levelCount; ++i) levels_.push_back(shipped.front());
    sounds_.LoadDirectory(INKWAY_SOURCE_DIR "/assets/sounds");
  }
  ~UiWorld() {
    Shutdown();
    Prefs::Bind(nullptr);
  }

  // Builds everything; `beforeWake` may change the scene's fields before any
  // hook runs.
  void Boot(const std::function<void(game::UiRefs&)>& beforeWake = {}) {
    Shutdown();
    Time::Reset();
    Input::Reset();
    Screen::SetSize(1080, 1920);
    Physics2D::LoadSettings(INKWAY_SOURCE_DIR "/assets/config/physics.json");
    physics_ = std::make_unique<PhysicsWorld>();
    engine_ = std::make_unique<Engine>();
    Scene::SetCurrent(&engine_->scene());
    physics_->Attach(*engine_);
    TweenEngine::Main().Clear();
    TweenEngine::Main().AttachTo(*engine_);
    AnimationSystem::Main().AttachTo(*engine_);
    engine_->afterUpdate.push_back([this](float, float unscaled) { device.Update(unscaled); });
    Silent().ClearPlays();
    Scene& scene = engine_->scene();
    Scene::BatchScope batch(scene);
    game::GameServices services{&clock, &network, &haptics, nullptr};
    objects = game::GameScene::Build(scene, config_, levels_, services);
    game::UiOptions o;
    o.haptics = &haptics;
    o.linkOpener = &links;
    o.network = &network;
    o.storeLink = kStore;
    o.assets = INKWAY_SOURCE_DIR "/assets";
    o.sounds = &sounds_;
    o.levelCount = static_cast<int>(levels_.size());
    ui = {};
    game::BuildUi(scene, config_, o, ui);
    game::WireUi(ui, *objects.game, *objects.levels);
    if (beforeWake) beforeWake(ui);
  }

  void Shutdown() {
    if (!engine_) return;
    Scene::SetCurrent(nullptr);
    engine_.reset();
    TweenEngine::Main().Clear();
    PhysicsWorld::SetCurrent(nullptr);
    physics_.reset();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(1.0f / 60);
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

  Scene& scene() { return engine_->scene(); }
  Engine& engine() { return *engine_; }
  GameObject* Find(const std::string& name) const { return engine_->scene().Find(name); }
  Button* ButtonNamed(const std::string& name) const {
    GameObject* go = Find(name);
    return go ? go->GetComponent<Button>() : nullptr;
  }
  // What a tap on the named button does.
  void Tap(const std::string& name) {
    Button* b = ButtonNamed(name);
    ASSERT_NE(b, nullptr) << name;
    ASSERT_TRUE(b->IsInteractable()) << name;
    b->Press();
  }
  bool Shown(const Ref<GameObject>& go) const { return go && go->activeInHierarchy(); }
  static std::string TextOf(const GameObject* go) {
    const Text* t = go ? go->GetComponentInChildren<Text>() : nullptr;
    return t ? t->text : std::string("<none>");
  }

  SilentAudioBackend& Silent() { return static_cast<SilentAudioBackend&>(device.Backend()); }
  int CountPlays(const std::string& name) {
    int n = 0;
    for (const AudioPlayEvent& e : Silent().Plays()) n += e.clipName == name;
    return n;
  }

  game::UIController* controller() const { return ui.ui; }
  game::GameController* game() const { return objects.game; }

  AudioDevice device{AudioDeviceOptions{.silent = true}};
  FakeClock clock{DateTime{2025, 1, 11, 9, 30, 0}};
  FakeNetwork network{true};
  FakeHaptics haptics;
  FakeLinkOpener links;
  game::GameSceneObjects objects;
  game::UiRefs ui;

 private:
  std::unique_ptr<PrefStore> prefs_;
  game::GameConfig config_;
  std::vector<game::LevelData> levels_;
  AudioLibrary sounds_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace inkway::test
