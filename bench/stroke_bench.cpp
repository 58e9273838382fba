// What a long stroke costs in the game's real scene: a level file's ground
// and its two real cars (bench/strokes/two_drivers.json, the first release's
// level 3, kept here so the figures stay comparable while levels change), a self-crossing scribble
// drawn through the pointer as a player draws it, then released. Bare Box2D 2.4 gets a copy of the
// very same bodies, fixtures, masses, joints and settings at the moment of release and is stepped
// alongside, turn about, in the same run.
//
// Counters (milliseconds, min and median over the iterations):
//   release      the frame that releases the stroke (its rebuild included)
//   first        the first physics step after release; bare_first the same for bare Box2D
//   step         an ordinary step after it (median of the next 50); bare_step likewise
//   first/step   and first/bare_first, step/bare_step as ratios
// BM_DrawStrokePoint: one point added by the game at 100, 2,000 and 10,000.
// BM_ResetStroke: a released stroke of as many points cleared for the next.
//
// The whole-game figures come from the script mode with the scripts in
// bench/strokes/ (a 111-, 2,029- and 9,949-point self-crossing stroke on the
// third level, then 3 s of play), timed as `inkway --headless --script FILE`
// with INKWAY_ASSETS naming a copy of assets/ whose levels/ holds the first
// release's twelve levels, so the third is two_drivers.json.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"
#include "game/core/LevelFile.h"
#include "game/drawing/DrawController.h"
#include "game/scene/HeadlessWorld.h"

namespace inkway {
namespace {

using Clock = std::chrono::steady_clock;
constexpr float kStep = 0.02f;

double MsSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// The game headless on that one level, as the tests run it.
class LevelScene {
 public:
  LevelScene()
      : world_(INKWAY_SOURCE_DIR "/assets",
               {game::LevelFile::Load(INKWAY_SOURCE_DIR "/bench/strokes/two_drivers.json")}) {
    world_.Boot();
    world_.Frames(30);  // the level is built 0.2 s in
  }

  void Frame(float dt = 1.0f / 60) { world_.Frame(dt); }
  game::DrawController* draw() const { return world_.draw(); }
  PhysicsWorld& physics() { return world_.physics(); }
  Scene& scene() { return world_.scene(); }

  // A pointer bouncing between random spots of the open sky above the upper
  // road, crossing its own path again and again, until the stroke has
  // `points` points. The pen stays down.
  void Scribble(int points) {
    uint32_t seed = 7;
    auto rnd = [&] {
      seed = seed * 1103515245u + 12345u;
      return static_cast<float>((seed >> 8) & 0xFFFF) / 65535.0f;
    };
    Vec2 at{0, 3.5f};
    Input::PointerDown(ToScreen(at));
    Frame();
    const float perFrame = 8.0f / 60;
    while (draw()->pointsCount < points) {
      const Vec2 target{-2.8f + 5.6f * rnd(), 2.4f + 2.2f * rnd()};
      while (Vec2::Distance(at, target) > perFrame && draw()->pointsCount < points) {
        at = at + (target - at).Normalized() * perFrame;
        Input::PointerMove(ToScreen(at));
        Frame();
      }
    }
  }
  // Lifts the pen in a frame of no time, so no physics step runs in it.
  double Release() {
    Input::PointerUp(Input::mousePosition().xy());
    const auto t = Clock::now();
    Frame(0);
    return MsSince(t);
  }
  // One physics step as the engine takes it: step, contact dispatch, flush.
  double Step() {
    const auto t = Clock::now();
    world_.physics().Simulate(kStep);
    scene().FlushDestroyed();
    return MsSince(t);
  }

 private:
  Vec2 ToScreen(Vec2 world) const { return world_.ToScreen(world); }

  game::HeadlessWorld world_;
};

// A new b2World holding what `src` holds: every body with its state and mass,
// every fixture, every wheel joint, the same gravity and solver settings. No
// listener, no filter but the fixtures' own bits (which carry the layers).
std::unique_ptr<b2World> BareCopy(b2World& src) {
  auto dst = std::make_unique<b2World>(src.GetGravity());
  dst->SetAllowSleeping(src.GetAllowSleeping());
  dst->SetWarmStarting(src.GetWarmStarting());
  dst->SetContinuousPhysics(src.GetContinuousPhysics());
  dst->SetSubStepping(src.GetSubStepping());
  std::unordered_map<const b2Body*, b2Body*> bodies;
  // Box2D lists bodies newest first; copying oldest first keeps its order.
  std::vector<b2Body*> order;
  for (b2Body* b = src.GetBodyList(); b; b = b->GetNext()) order.push_back(b);
  std::reverse(order.begin(), order.end());
  for (b2Body* b : order) {
    b2BodyDef def;
    def.type = b->GetType();
    def.position = b->GetPosition();
    def.angle = b->GetAngle();
    def.linearVelocity = b->GetLinearVelocity();
    def.angularVelocity = b->GetAngularVelocity();
    def.linearDamping = b->GetLinearDamping();
    def.angularDamping = b->GetAngularDamping();
    def.allowSleep = b->IsSleepingAllowed();
    def.awake = b->IsAwake();
    def.fixedRotation = b->IsFixedRotation();
    def.bullet = b->IsBullet();
    def.enabled = b->IsEnabled();
    def.gravityScale = b->GetGravityScale();
    b2Body* copy = dst->CreateBody(&def);
    std::vector<b2Fixture*> fixtures;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
    std::reverse(fixtures.begin(), fixtures.end());
    for (b2Fixture* f : fixtures) {
      b2FixtureDef fd;
      fd.shape = f->GetShape();
      fd.density = f->GetDensity();
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.restitutionThreshold = f->GetRestitutionThreshold();
      fd.isSensor = f->IsSensor();
      fd.filter = f->GetFilterData();
      copy->CreateFixture(&fd);
    }
    if (b->GetType() == b2_dynamicBody) {
      b2MassData md;
      b->GetMassData(&md);
      copy->SetMassData(&md);
    }
    bodies[b] = copy;
  }
  for (b2Joint* j = src.GetJointList(); j; j = j->GetNext()) {
    if (j->GetType() != b2JointType::e_wheelJoint) continue;
    auto* w = static_cast<b2WheelJoint*>(j);
    b2WheelJointDef def;
    def.bodyA = bodies.at(w->GetBodyA());
    def.bodyB = bodies.at(w->GetBodyB());
    def.localAnchorA = w->GetLocalAnchorA();
    def.localAnchorB = w->GetLocalAnchorB();
    def.localAxisA = w->GetLocalAxisA();
    def.enableMotor = w->IsMotorEnabled();
    def.maxMotorTorque = w->GetMaxMotorTorque();
    def.motorSpeed = w->GetMotorSpeed();
    def.stiffness = w->GetStiffness();
    def.damping = w->GetDamping();
    def.enableLimit = w->IsLimitEnabled();
    def.lowerTranslation = w->GetLowerLimit();
    def.upperTranslation = w->GetUpperLimit();
    def.collideConnected = w->GetCollideConnected();
    dst->CreateJoint(&def);
  }
  return dst;
}

struct Figures {
  std::vector<double> release, first, bareFirst, step, bareStep;
};

double Min(std::vector<double> v) {
  return *std::min_element(v.begin(), v.end());
}
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void BM_ReleaseScribble(benchmark::State& state) {
  const int points = static_cast<int>(state.range(0));
  Figures f;
  int fixtures = 0;
  bool bareFirstTurn = false;
  for (auto _ : state) {
    state.PauseTiming();
    LevelScene s;
    s.Scribble(points);
    state.ResumeTiming();
    f.release.push_back(s.Release());
    state.PauseTiming();
    b2World& ours = *s.physics().native();
    std::unique_ptr<b2World> bare = BareCopy(ours);
    fixtures = 0;
    for (b2Fixture* fx = s.draw()->body()->native()->GetFixtureList(); fx; fx = fx->GetNext())
      ++fixtures;
    auto bareStep = [&] {
      const auto t = Clock::now();
      bare->Step(kStep, s.physics().velocityIterations, s.physics().positionIterations);
      return MsSince(t);
    };
    // Turn about: which world takes its step first alternates.
    if (bareFirstTurn) f.bareFirst.push_back(bareStep());
    f.first.push_back(s.Step());
    if (!bareFirstTurn) f.bareFirst.push_back(bareStep());
    std::vector<double> mine, theirs;
    for (int i = 0; i < 50; ++i) {
      if ((i % 2 == 0) == bareFirstTurn) theirs.push_back(bareStep());
      mine.push_back(s.Step());
      if ((i % 2 == 0) != bareFirstTurn) theirs.push_back(bareStep());
    }
    f.step.push_back(Median(mine));
    f.bareStep.push_back(Median(theirs));
    bareFirstTurn = !bareFirstTurn;
    bare.reset();
    state.ResumeTiming();
  }
  state.counters["points"] = points;
  state.counters["fixtures"] = fixtures;
  state.counters["release_min"] = Min(f.release);
  state.counters["release_med"] = Median(f.release);
  state.counters["first_min"] = Min(f.first);
  state.counters["first_med"] = Median(f.first);
  state.counters["bare_first_min"] = Min(f.bareFirst);
  state.counters["step_min"] = Min(f.step);
  state.counters["step_med"] = Median(f.step);
  state.counters["bare_step_min"] = Min(f.bareStep);
  state.counters["first/step"] = Min(f.first) / Min(f.step);
  state.counters["first/bare"] = Min(f.first) / Min(f.bareFirst);
  state.counters["step/bare"] = Min(f.step) / Min(f.bareStep);
}
BENCHMARK(BM_ReleaseScribble)
    ->Arg(100)
    ->Arg(2000)
    ->Arg(10000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// DrawController::AddPoint alone, on a stroke of range(0) points drawn
// through the pointer; the physics steps between points, as in the game,
// outside the timing. Each point is timed on its own: point_min and
// point_med (microseconds) hold still on a busy machine where the mean
// does not. Bare Box2D, a copy of the world once the stroke is drawn, gets
// the very pieces each point made added to its copy of the stroke's body
// (bare_point_min, bare_point_med), so point/bare shows what the game adds
// to the broad phase's own cost, which grows with the tree's depth.
void BM_DrawStrokePoint(benchmark::State& state) {
  const int start = static_cast<int>(state.range(0));
  LevelScene s;
  s.Scribble(start);
  game::DrawController* draw = s.draw();
  std::unique_ptr<b2World> bare = BareCopy(*s.physics().native());
  // Bodies are copied in order, so the stroke's copy sits where it does.
  b2Body* bareStroke = bare->GetBodyList();
  for (b2Body* b = s.physics().native()->GetBodyList(); b != draw->body()->native();
       b = b->GetNext())
    bareStroke = bareStroke->GetNext();
  Vec2 at = draw->GetLastPoint();
  float heading = 0;
  std::vector<double> times, bareTimes;
  for (auto _ : state) {
    heading += 0.7f;
    at = at + Vec2{std::cos(heading), std::sin(heading)} * 0.12f;
    const size_t had = draw->edgeShape()->fixtures().size();
    auto t = Clock::now();
    draw->AddPoint(at);
    const double seconds = std::chrono::duration<double>(Clock::now() - t).count();
    state.SetIterationTime(seconds);
    times.push_back(seconds * 1e6);
    // A point that turns adds its pieces at the end; one that moves the
    // last corner remakes it, and is left out of the comparison.
    const auto& made = draw->edgeShape()->fixtures();
    if (made.size() > had) {
      t = Clock::now();
      for (size_t i = had; i < made.size(); ++i) {
        b2FixtureDef fd;
        fd.shape = made[i]->GetShape();
        fd.density = made[i]->GetDensity();
        fd.friction = made[i]->GetFriction();
        fd.filter = made[i]->GetFilterData();
        bareStroke->CreateFixture(&fd);
      }
      bareTimes.push_back(MsSince(t) * 1e3);
    }
    s.Step();
    bare->Step(kStep, s.physics().velocityIterations, s.physics().positionIterations);
  }
  state.counters["points"] = draw->pointsCount;
  state.counters["point_min"] = Min(times);
  state.counters["point_med"] = Median(times);
  if (!bareTimes.empty()) {
    state.counters["bare_point_min"] = Min(bareTimes);
    state.counters["bare_point_med"] = Median(bareTimes);
    state.counters["point/bare"] = Min(times) / Min(bareTimes);
  }
}
BENCHMARK(BM_DrawStrokePoint)
    ->Arg(100)
    ->Arg(2000)
    ->Arg(10000)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// DrawController::Reset on a released stroke of range(0) points, with the
// end of the frame that destroys its circle colliders (a third of the points).
// reset_min and reset_med in milliseconds; per_circle in microseconds.
void BM_ResetStroke(benchmark::State& state) {
  const int points = static_cast<int>(state.range(0));
  std::vector<double> times;
  size_t circles = 0;
  for (auto _ : state) {
    state.PauseTiming();
    LevelScene s;
    s.Scribble(points);
    s.Release();
    for (int i = 0; i < 5; ++i) s.Step();
    circles = s.draw()->gameObject()->GetComponents<CircleCollider2D>().size();
    state.ResumeTiming();
    const auto t = Clock::now();
    s.draw()->Reset();
    s.scene().FlushDestroyed();
    times.push_back(MsSince(t));
  }
  state.counters["circles"] = static_cast<double>(circles);
  state.counters["reset_min"] = Min(times);
  state.counters["reset_med"] = Median(times);
  state.counters["per_circle"] =
      Min(times) * 1e3 / static_cast<double>(std::max<size_t>(circles, 1));
}
BENCHMARK(BM_ResetStroke)
    ->Arg(100)
    ->Arg(2000)
    ->Arg(10000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace inkway
