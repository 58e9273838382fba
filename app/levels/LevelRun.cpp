#include "levels/LevelRun.h"

#include <cstdio>
#include <cstring>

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
#include "game/common/LevelProgress.h"
#include "game/common/Registry.h"
#include "game/core/GameController.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/drawing/DrawController.h"
#include "game/scene/GameScene.h"
#include "game/ui/UIController.h"
#include "game/vehicles/CarController.h"
#include "platform/analytics/IAnalyticsClient.h"
#include "platform/clock/FakeClock.h"
#include "platform/haptics/FakeHaptics.h"
#include "platform/network/FakeNetwork.h"

namespace inkway::levels {

namespace {

constexpr float kDt = 1.0f / 60.0f;

class NoAnalytics : public IAnalyticsClient {
 public:
  void LogEvent(const std::string&) override {}
};

uint64_t Mix(uint64_t h, float v) {
  uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return (h ^ bits) * 0x100000001b3ULL;
}

}  // namespace

struct LevelRun::World {
  // This run's managers and services; first, so it outlives the scene.
  game::Registry registry;
  game::GameConfig config;
  std::unique_ptr<PrefStore> prefs;
  std::unique_ptr<PhysicsWorld> physics;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<IRenderBackend> backend;
  std::unique_ptr<RenderSystem> render;
  FakeClock clock{DateTime{2025, 1, 11, 9, 30, 0}};
  FakeNetwork network{true};
  FakeHaptics haptics;
  NoAnalytics analytics;
  game::GameSceneObjects objects;

  void Teardown() {
    if (!engine) return;
    game::Registry::Scope scope(registry);
    render.reset();
    backend.reset();
    engine.reset();
    TweenEngine::Main().Clear();
    AnimationSystem::Main().Clear();
    PhysicsWorld::SetCurrent(nullptr);
    physics.reset();
    registry.Clear();
    Prefs::Bind(nullptr);
    prefs.reset();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(kDt);
  }
  Vec2 ToScreen(Vec2 world) const {
    Vec3 s = objects.camera->WorldToScreenPoint(Vec3{world, 0});
    return {s.x, s.y};
  }
};

LevelRun::LevelRun(const std::filesystem::path& assets) : assets_(assets) {
  world_ = std::make_unique<World>();
  world_->config = game::GameScene::LoadConfig(assets);
}

LevelRun::~LevelRun() {
  world_->Teardown();
}

void LevelRun::Boot(const game::LevelData& level) {
  World& w = *world_;
  w.Teardown();
  Time::Reset();
  Input::Reset();
  game::GameRandom::Seed(1);
  Screen::SetSize(1080, 1920);
  w.prefs = PrefStore::OpenInMemory();
  Prefs::Bind(w.prefs.get());
  Prefs::SetInt("level", 0);
  Physics2D::LoadSettings(assets_ / "config" / "physics.json");
  Time::SetFixedDeltaTime(w.config.fixedDeltaTime);
  w.physics = std::make_unique<PhysicsWorld>();
  w.engine = std::make_unique<Engine>();
  w.physics->Attach(*w.engine);
  TweenEngine::Main().Clear();
  TweenEngine::Main().AttachTo(*w.engine);
  AnimationSystem::Main().AttachTo(*w.engine);
  game::GameServices services;
  services.clock = &w.clock;
  services.network = &w.network;
  services.haptics = &w.haptics;
  services.analytics = &w.analytics;
  w.registry.services = services;
  Scene& s = w.engine->scene();
  {
    Scene::BatchScope batch(s);
    w.objects = game::GameScene::Build(s, w.config, {level}, services);
    // The screens' objects that play shows and hides, without their panels.
    auto* ui = s.CreateObject("UI")->AddComponent<game::UIController>();
    ui->network = &w.network;
    ui->haptics = &w.haptics;
    ui->handSuggest = s.CreateObject("handSuggest");
    ui->blockInput = s.CreateObject("blockInput");
    ui->comingSoon = s.CreateObject("comingSoon");
    ui->comingSoon->SetActive(false);
  }
  // The level is built 0.2 s after start; the cars settle on their roads.
  w.Frames(30);
}

void LevelRun::Draw(const Stroke& stroke) {
  World& w = *world_;
  if (stroke.points.empty()) return;
  Input::PointerDown(w.ToScreen(stroke.points.front()));
  w.Frames(1);
  Vec2 at = stroke.points.front();
  const float step = stroke.speed / 60;
  if (!stroke.tap) {
    for (size_t i = 1; i < stroke.points.size(); ++i) {
      while (Vec2::Distance(at, stroke.points[i]) > step) {
        at = at + (stroke.points[i] - at).Normalized() * step;
        Input::PointerMove(w.ToScreen(at));
        w.Frames(1);
      }
      at = stroke.points[i];
      Input::PointerMove(w.ToScreen(at));
      w.Frames(1);
    }
  }
  Input::PointerUp(Input::mousePosition().xy());
  w.Frames(1);
}

RunResult LevelRun::Play(const game::LevelData& level, const Stroke& stroke, float seconds) {
  return PlayWatched(level, stroke, seconds, {});
}

RunResult LevelRun::PlayWatched(const game::LevelData& level, const Stroke& stroke, float seconds,
                                const Watch& watch) {
  game::Registry::Scope scope(world_->registry);
  Boot(level);
  World& w = *world_;
  Draw(stroke);
  RunResult r;
  r.ink = game::LevelProgress::Length(w.objects.draw->points());
  const int resets = w.objects.levels->countReset;
  const int frames = static_cast<int>(seconds * 60);
  const int tickEvery = std::max(1, static_cast<int>(watch.every * 60 + 0.5f));
  uint64_t h = 0xcbf29ce484222325ULL;
  for (int f = 1; f <= frames; ++f) {
    w.Frames(1);
    r.seconds = static_cast<float>(f) * kDt;
    game::Level* lvl = w.objects.levels->curLevel();
    bool anyPlayerCar = false;
    if (lvl) {
      for (auto& c : lvl->lstCar()) {
        if (!c) continue;
        const Vec3 p = c->transform()->position();
        h = Mix(Mix(Mix(h, p.x), p.y), c->transform()->rotation().AngleZDeg());
        const std::string& tag = c->gameObject()->tag();
        if (c->gameObject()->activeInHierarchy() && (tag == "car_red" || tag == "car_blue"))
          anyPlayerCar = true;
      }
    }
    if (watch.onTick && f % tickEvery == 0) watch.onTick(r.seconds);
    if (w.objects.game->finish()) {
      r.won = true;
      break;
    }
    if (w.objects.levels->countReset != resets || !anyPlayerCar) break;
  }
  r.trace = Mix(Mix(h, r.seconds), r.ink);
  return r;
}

bool LevelRun::Snapshot(const std::string& pngPath) {
  World& w = *world_;
  game::Registry::Scope scope(w.registry);
  if (!w.engine) return false;
  if (!w.backend) {
    BackendOptions o;
    o.width = 540;
    o.height = 960;
    w.backend = CreateRenderBackend(BackendKind::Offscreen, o);
    if (!w.backend) return false;
    Screen::SetSize(540, 960);
    w.render = std::make_unique<RenderSystem>(*w.engine, *w.backend);
  }
  bool saved = false;
  int id = w.render->AddAfterDraw([&](IRenderBackend& b) { saved = b.SavePNG(pngPath); });
  w.render->Render();
  w.render->RemoveAfterDraw(id);
  return saved;
}

std::string LevelRun::CarsNow() const {
  const World& w = *world_;
  std::string out;
  game::Level* lvl = w.objects.levels ? w.objects.levels->curLevel() : nullptr;
  if (!lvl) return out;
  for (auto& c : lvl->lstCar()) {
    if (!c) continue;
    const Vec3 p = c->transform()->position();
    char buf[160];
    std::snprintf(buf, sizeof buf, "  %s%s (%.2f, %.2f) %.0f°%s", c->gameObject()->tag().c_str(),
                  c->gameObject()->activeInHierarchy() ? "" : " gone", p.x, p.y,
                  c->transform()->rotation().AngleZDeg(), c->isMove ? " driving" : "");
    out += buf;
  }
  return out;
}

}  // namespace inkway::levels
