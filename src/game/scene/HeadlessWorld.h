#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/common/Registry.h"
#include "game/core/LevelData.h"
#include "game/scene/GameConfig.h"
#include "game/scene/GameScene.h"
#include "platform/analytics/IAnalyticsClient.h"
#include "platform/clock/FakeClock.h"
#include "platform/haptics/FakeHaptics.h"
#include "platform/network/FakeNetwork.h"

namespace inkway {
class Engine;
class IRenderBackend;
class PhysicsWorld;
class PrefStore;
class RenderSystem;
class Scene;
}  // namespace inkway

namespace inkway::game {

class UIController;
class Level;

// Keeps every event name the game sends.
class RecordingAnalytics : public IAnalyticsClient {
 public:
  void LogEvent(const std::string& name) override { events.push_back(name); }
  bool Saw(const std::string& name) const;
  std::vector<std::string> events;
};

// The game world as the app runs it, without a window: physics, tweens and
// animation in the frame loop, the game scene built from the configuration
// under `assets` and the given levels, saved progress in memory, fake
// services, the screens reduced to the objects play shows and hides (or
// built whole, by `buildScreens`). The
// level tools, the benchmarks and the tests all play through it, so what
// they measure is one and the same game. It makes its registry current for
// its whole life; the engine's singletons make it one world at a time per
// process.
class HeadlessWorld {
 public:
  HeadlessWorld(const std::filesystem::path& assets, std::vector<LevelData> levels);
  ~HeadlessWorld();
  HeadlessWorld(const HeadlessWorld&) = delete;
  HeadlessWorld& operator=(const HeadlessWorld&) = delete;

  // Builds the scene afresh on the same saved progress, which is how a
  // second start of the game is played. Random draws start from `seed`.
  void Boot();
  void Boot(std::vector<LevelData> levels);
  void Shutdown();
  // Forgets all saved progress, as on a fresh install.
  void ClearPrefs();

  void Frame(float dt = 1.0f / 60);
  void Frames(int n);
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

  Vec2 ToScreen(Vec2 world) const;
  void Press(Vec2 world);
  void MoveTo(Vec2 world);
  void Release();
  // Press at the first point, move along the rest at `speed` world units a
  // second, one frame a step, release on the frame after the last point.
  void Stroke(const std::vector<Vec2>& points, float speed = 6);

  // Draws the current frame offscreen at 540 × 960 into a PNG.
  bool Snapshot(const std::string& path);

  GameController* game() const { return objects.game; }
  LevelManager* levels() const { return objects.levels; }
  DrawController* draw() const { return objects.draw; }
  Level* level() const;
  Scene& scene();
  PhysicsWorld& physics() { return *physics_; }
  const GameConfig& config() const { return config_; }

  Engine& engine() { return *engine_; }

  // When set, builds the screens in place of the bare objects play shows
  // and hides: in the same batch as the game scene, after it.
  std::function<void(Scene&)> buildScreens;
  // The screen and the seed the next Boot uses.
  int screenWidth = 1080, screenHeight = 1920;
  uint64_t seed = 1;
  FakeClock clock{DateTime{2025, 1, 11, 9, 30, 0}};
  FakeNetwork network{true};
  FakeHaptics haptics;
  RecordingAnalytics analytics;
  GameSceneObjects objects;
  UIController* ui = nullptr;

 private:
  // Before the engine, so the components' destruction hooks still find it.
  Registry registry_;
  Registry::Scope registryScope_{registry_};
  std::filesystem::path assets_;
  std::vector<LevelData> levels_;
  GameConfig config_;
  std::unique_ptr<PrefStore> prefs_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<IRenderBackend> backend_;
  std::unique_ptr<RenderSystem> render_;
};

}  // namespace inkway::game
