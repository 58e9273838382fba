/*
 * Runs the game without a window and plays it through scripted pointer input. Boot ends any
 * earlier run, resets the process-wide time, input, random and tween state, attaches physics,
 * tweens and animation to a new engine, then builds the scene in it. The pointer methods map world
 * points to the screen and step frames, so the game meets input inside its normal loop. Saved
 * progress lives in a memory store that outlasts each Boot. Boot has to come before frames are
 * stepped or points converted, as the engine and camera pointers are null until then.
 */
#include "game/scene/HeadlessWorld.h"

#include <algorithm>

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
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenEngine.h"
#include "game/common/GameRandom.h"
#include "game/core/LevelManager.h"
#include "game/ui/UIController.h"

namespace inkway::game {

bool RecordingAnalytics::Saw(const std::string& name) const {
  return std::find(events.begin(), events.end(), name) != events.end();
}

HeadlessWorld::HeadlessWorld(const std::filesystem::path& assets, std::vector<LevelData> levels)
    : assets_(assets), levels_(std::move(levels)) {
  ClearPrefs();
  config_ = GameScene::LoadConfig(assets_);
}

HeadlessWorld::~HeadlessWorld() {
  Shutdown();
  Prefs::Bind(nullptr);
}

void HeadlessWorld::ClearPrefs() {
  // Unbound first, because the assignment below destroys the old store while Prefs would still
  // point at it.
  Prefs::Bind(nullptr);
  prefs_ = PrefStore::OpenInMemory();
  Prefs::Bind(prefs_.get());
}

void HeadlessWorld::Boot(std::vector<LevelData> levels) {
  levels_ = std::move(levels);
  Boot();
}

void HeadlessWorld::Boot() {
  Shutdown();
  Time::Reset();
  Input::Reset();
  GameRandom::Seed(seed);
  Screen::SetSize(screenWidth, screenHeight);
  Physics2D::LoadSettings(assets_ / "config" / "physics.json");
  Time::SetFixedDeltaTime(config_.fixedDeltaTime);
  physics_ = std::make_unique<PhysicsWorld>();
  engine_ = std::make_unique<Engine>();
  physics_->Attach(*engine_);
  TweenEngine::Main().Clear();
  TweenEngine::Main().AttachTo(*engine_);
  AnimationSystem::Main().AttachTo(*engine_);
  // Services a caller put in the registry first (a test's local advert
  // service, say) stay, across boots too; the fakes fill the rest.
  GameServices& services = registry_.services;
  if (!services.clock) services.clock = &clock;
  if (!services.network) services.network = &network;
  if (!services.haptics) services.haptics = &haptics;
  if (!services.analytics) services.analytics = &analytics;
  Scene& s = engine_->scene();
  // The batch stays open until this function returns, by either path, so the screens or bare UI
  // objects are made in it too.
  Scene::BatchScope batch(s);
  objects = GameScene::Build(s, config_, levels_, services);
  if (buildScreens) {
    buildScreens(s);
    return;
  }
  // The screens' objects that play shows and hides, without their panels.
  ui = s.CreateObject("UI")->AddComponent<UIController>();
  ui->network = &network;
  ui->haptics = &haptics;
  ui->handSuggest = s.CreateObject("handSuggest");
  ui->blockInput = s.CreateObject("blockInput");
  ui->comingSoon = s.CreateObject("comingSoon");
  ui->comingSoon->SetActive(false);
}

void HeadlessWorld::Shutdown() {
  if (!engine_) return;
  // The renderer was built from references to the engine and the backend, so it goes before both.
  // The pointers in `objects` and `ui` are dropped along with the engine that held their targets.
  render_.reset();
  backend_.reset();
  engine_.reset();
  objects = {};
  ui = nullptr;
  TweenEngine::Main().Clear();
  AnimationSystem::Main().Clear();
  PhysicsWorld::SetCurrent(nullptr);
  physics_.reset();
  const GameServices kept = registry_.services;
  registry_.Clear();
  registry_.services = kept;
}

void HeadlessWorld::Frame(float dt) {
  engine_->Frame(dt);
}

void HeadlessWorld::Frames(int n) {
  for (int i = 0; i < n; ++i) engine_->Frame(1.0f / 60);
}

Vec2 HeadlessWorld::ToScreen(Vec2 world) const {
  const Vec3 s = objects.camera->WorldToScreenPoint(Vec3{world, 0});
  return {s.x, s.y};
}

void HeadlessWorld::Press(Vec2 world) {
  Input::PointerDown(ToScreen(world));
  Frames(1);
}

void HeadlessWorld::MoveTo(Vec2 world) {
  Input::PointerMove(ToScreen(world));
  Frames(1);
}

void HeadlessWorld::Release() {
  Input::PointerUp(Input::mousePosition().xy());
  Frames(1);
}

// At the default speed of 6 a step is 0.1, so a segment of 0.25 takes three frames: 0.1, 0.2, then
// the exact point. Speed must be above zero or the distance never shrinks.
void HeadlessWorld::Stroke(const std::vector<Vec2>& points, float speed) {
  if (points.empty()) return;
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

// The backend and renderer are made on the first call and kept until Shutdown; the screen size set
// here also stays until the next Boot.
bool HeadlessWorld::Snapshot(const std::string& path) {
  if (!engine_) return false;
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
  // The hook holds references to locals of this call, so it is removed before returning.
  const int id = render_->AddAfterDraw([&](IRenderBackend& b) { saved = b.SavePNG(path); });
  render_->Render();
  render_->RemoveAfterDraw(id);
  return saved;
}

Level* HeadlessWorld::level() const {
  return objects.levels ? objects.levels->curLevel() : nullptr;
}

Scene& HeadlessWorld::scene() {
  return engine_->scene();
}

}  // namespace inkway::game
