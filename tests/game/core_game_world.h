#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenEngine.h"
#include "game/common/Registry.h"
#include "game/core/GameController.h"
#include "game/core/Level.h"
#include "game/core/LevelFile.h"
#include "game/core/LevelManager.h"
#include "game/drawing/DrawController.h"
#include "game/scene/GameScene.h"
#include "game/ui/UIController.h"
#include "platform/analytics/IAnalyticsClient.h"
#include "platform/clock/FakeClock.h"
#include "platform/haptics/FakeHaptics.h"
#include "platform/network/FakeNetwork.h"

namespace inkway::test {

using game::LevelData;
using game::LevelFile;

// Keeps every event name the game sends.
class RecordingAnalytics : public IAnalyticsClient {
 public:
  void LogEvent(const std::string& name) override { events.push_back(name); }
  std::vector<std::string> events;
  bool Saw(const std::string& name) const {
    for (auto& e : events)
      if (e == name) return true;
    return false;
  }
};

// The game world as the app runs it, headless: physics, tweens and
// animation in the frame loop, the game scene built from the shipped
// configuration and the given levels, prefs in memory. `Boot` may run again
// on the same store, which is how a second start of the game is tested.
class GameWorld {
 public:
  explicit GameWorld(std::vector<LevelData> levels) : levels_(std::move(levels)) {
    prefs_ = PrefStore::OpenInMemory();
    Prefs::Bind(prefs_.get());
    config_ = game::GameScene::LoadConfig(INKWAY_SOURCE_DIR "/assets");
  }
  ~GameWorld() {
    Shutdown();
    Prefs::Bind(nullptr);
  }

  void Boot() {
    Shutdown();
    Time::Reset();
    Input::Reset();
    Screen::SetSize(screenWidth, screenHeight);
    Physics2D::LoadSettings(INKWAY_SOURCE_DIR "/assets/config/physics.json");
    physics_ = std::make_unique<PhysicsWorld>();
    engine_ = std::make_unique<Engine>();
    physics_->Attach(*engine_);
    TweenEngine::Main().Clear();
    TweenEngine::Main().AttachTo(*engine_);
    AnimationSystem::Main().AttachTo(*engine_);
    game::GameServices services;
    services.clock = &clock;
    services.network = &network;
    services.haptics = &haptics;
    services.analytics = &analytics;
    registry_.services = services;
    objects = game::GameScene::Build(engine_->scene(), config_, levels_, services);
    // The screens' objects that play shows and hides, without their panels.
    Scene& s = engine_->scene();
    ui = s.CreateObject("UI")->AddComponent<game::UIController>();
    ui->network = &network;
    ui->haptics = &haptics;
    ui->handSuggest = s.CreateObject("handSuggest");
    ui->blockInput = s.CreateObject("blockInput");
    ui->comingSoon = s.CreateObject("comingSoon");
    ui->comingSoon->SetActive(false);
  }

  // Draws the current frame offscreen into a PNG (for level design and docs).
  bool Snapshot(const std::string& path) {
    if (!backend_) {
      BackendOptions o;
      o.width = 540;
      o.height = 960;
      backend_ = CreateRenderBackend(BackendKind::Offscreen, o);
      if (!backend_) return false;
      Screen::SetSize(540, 960);
      render_ = std::make_unique<RenderSystem>(*engine_, *backend_);
    }
    bool saved = false;
    int id = render_->AddAfterDraw([&](IRenderBackend& b) { saved = b.SavePNG(path); });
    render_->Render();
    render_->RemoveAfterDraw(id);
    return saved;
  }

  void Shutdown() {
    if (!engine_) return;
    render_.reset();
    backend_.reset();
    engine_.reset();
    TweenEngine::Main().Clear();
    PhysicsWorld::SetCurrent(nullptr);
    physics_.reset();
    registry_.Clear();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(1.0f / 60);
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

  Vec2 ToScreen(Vec2 world) const {
    Vec3 s = objects.camera->WorldToScreenPoint(Vec3{world, 0});
    return {s.x, s.y};
  }
  void Press(Vec2 world) {
    Input::PointerDown(ToScreen(world));
    Frames(1);
  }
  void MoveTo(Vec2 world) {
    Input::PointerMove(ToScreen(world));
    Frames(1);
  }
  void Release() {
    Input::PointerUp(Input::mousePosition().xy());
    Frames(1);
  }
  // Press at the first point, move along the rest at `speed` world units a
  // second, release on the frame after the last point.
  void Stroke(const std::vector<Vec2>& points, float speed = 6) {
    Press(points.front());
    Vec2 at = points.front();
    const float step = speed / 60;
    for (size_t i = 1; i < points.size(); ++i) {
      while (Vec2::Distance(at, points[i]) > step) {
        at = at + (points[i] - at).Normalized() * step;
        MoveTo(at);
      }
      at = points[i];
      MoveTo(at);
    }
    Release();
  }

  game::GameController* game() const { return objects.game; }
  game::LevelManager* levels() const { return objects.levels; }
  game::DrawController* draw() const { return objects.draw; }
  game::Level* level() const { return objects.levels->curLevel(); }
  Scene& scene() { return engine_->scene(); }

  // The screen the next Boot runs on.
  int screenWidth = 1080, screenHeight = 1920;
  FakeClock clock{DateTime{2025, 1, 11, 9, 30, 0}};
  FakeNetwork network{true};
  FakeHaptics haptics;
  RecordingAnalytics analytics;
  game::GameSceneObjects objects;
  game::UIController* ui = nullptr;

 private:
  // Before the engine, so the components' destruction hooks still find it.
  game::Registry registry_;
  game::Registry::Scope registryScope_{registry_};
  std::vector<LevelData> levels_;
  game::GameConfig config_;
  std::unique_ptr<PrefStore> prefs_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<IRenderBackend> backend_;
  std::unique_ptr<RenderSystem> render_;
};

// A level written inline; `body` is the JSON of the level file.
inline LevelData LevelFromJson(const std::string& body, const std::string& name = "test.json") {
  return LevelFile::Parse(body, name);
}

// The shipped levels.
inline std::vector<LevelData> ShippedLevels() {
  return LevelFile::LoadFolder(INKWAY_SOURCE_DIR "/assets/levels");
}

}  // namespace inkway::test
