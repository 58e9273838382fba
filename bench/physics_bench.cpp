// The physics step with the heaviest scene the game makes (a 2,000-point
// stroke fallen on the ground, two cars driving), against bare Box2D
// stepping a copy of the very same bodies; and the cost of one stroke point.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/scene/Scene.h"
#include "game/common/Layers.h"

namespace inkway {
namespace {

constexpr float kStep = 0.02f;

void AddCar(Scene& scene, Vec2 at) {
  GameObject* root = scene.CreateObject("car");
  root->transform()->SetPosition(Vec3(at));
  GameObject* body = scene.CreateObject("body", root->transform());
  body->SetLayer(game::Layers::Car);
  auto* rb = body->AddComponent<Rigidbody2D>();
  body->AddComponent<BoxCollider2D>()->SetSize({1.6f, 0.4f});
  for (float x : {0.6f, -0.6f}) {
    GameObject* w = scene.CreateObject("wheel", root->transform());
    w->transform()->SetLocalPosition({x, -0.35f, 0});
    w->SetLayer(game::Layers::Car);
    auto* wrb = w->AddComponent<Rigidbody2D>();
    w->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    auto* j = body->AddComponent<WheelJoint2D>();
    j->SetAnchor({x, -0.35f});
    j->SetConnectedBody(wrb);
    j->SetMotor({-360.0f, 1000.0f});
  }
  (void)rb;
}

// The ground, two cars, and a stroke drawn the way the game draws it:
// kinematic while the points come in, circles at every third point, then
// released onto the cars and the ground.
struct GameScene {
  Scene scene;
  PhysicsWorld world;
  explicit GameScene(int strokePoints) {
    PhysicsWorld::SetCurrent(&world);
    GameObject* ground = scene.CreateObject("ground");
    ground->SetLayer(game::Layers::Ground);
    std::vector<Vec2> g;
    for (int i = -130; i <= 130; ++i)
      g.push_back({static_cast<float>(i), 0.1f * std::sin(0.5f * i)});
    ground->AddComponent<EdgeCollider2D>()->SetPoints(g);
    AddCar(scene, {-2, 0.8f});
    AddCar(scene, {2, 0.8f});
    GameObject* stroke = scene.CreateObject("stroke");
    stroke->SetLayer(game::Layers::Stroke);
    auto* rb = stroke->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    auto* edge = stroke->AddComponent<EdgeCollider2D>();
    edge->SetEdgeRadius(0.1f);
    std::vector<Vec2> pts;
    for (int i = 0; i < strokePoints; ++i) {
      const float x = -0.5f * strokePoints * 0.1f + 0.1f * i;
      pts.push_back({x, 2.0f + 0.5f * std::sin(x)});
      if (pts.size() >= 2) edge->SetPoints(pts);
      if (pts.size() % 3 == 0) {
        auto* c = stroke->AddComponent<CircleCollider2D>();
        c->SetRadius(0.1f);
        c->SetOffset(pts.back());
      }
      // The game steps between points; Box2D's list of moved proxies only
      // empties in a step.
      if (i % 50 == 0) world.Step(kStep);
    }
    edge->SetEdgeRadius(0.25f);
    rb->SetBodyType(RigidbodyType2D::Dynamic);
  }
  ~GameScene() { PhysicsWorld::SetCurrent(nullptr); }
  void Step() {
    world.Simulate(kStep);
    scene.FlushDestroyed();
  }
};

// Both runs build the same scene (deterministically, so the same bodies in
// the same state) and take the same number of steps from the release.
constexpr int kSteps = 400;

void BM_StepStrokeAndTwoCars(benchmark::State& state) {
  GameScene s(2000);
  s.Step();
  for (auto _ : state) s.Step();
  state.counters["fixtures"] = 0;
  int n = 0;
  for (b2Body* b = s.world.native()->GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++n;
  state.counters["fixtures"] = n;
}
BENCHMARK(BM_StepStrokeAndTwoCars)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

// The same b2World stepped directly: no contact buffer, no layer matrix (the
// default filter gives the same pairs here: no object of this scene is on
// layer 0), no physics moves, no write-back, no dispatch.
void BM_StepStrokeAndTwoCarsBareBox2D(benchmark::State& state) {
  GameScene s(2000);
  s.Step();
  b2ContactFilter defaultFilter;
  b2World* bare = s.world.native();
  bare->SetContactListener(nullptr);
  bare->SetContactFilter(&defaultFilter);
  for (auto _ : state) bare->Step(kStep, 8, 3);
}
BENCHMARK(BM_StepStrokeAndTwoCarsBareBox2D)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

// One more point on a stroke that already has range(0) points, kinematic
// as while drawing. Every 200 points the stroke goes back to its start
// length and the world takes a step (the game steps between points, which
// empties Box2D's list of moved proxies), outside the timing.
void BM_AddStrokePoint(benchmark::State& state) {
  const int start = static_cast<int>(state.range(0));
  Scene scene;
  PhysicsWorld world;
  PhysicsWorld::SetCurrent(&world);
  GameObject* stroke = scene.CreateObject("stroke");
  stroke->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  auto* edge = stroke->AddComponent<EdgeCollider2D>();
  edge->SetEdgeRadius(0.25f);
  std::vector<Vec2> pts;
  auto point = [](size_t i) { return Vec2{0.1f * i, std::sin(0.05f * i)}; };
  auto restart = [&] {
    pts.clear();
    for (int i = 0; i < start; ++i) pts.push_back(point(pts.size()));
    edge->SetPoints(pts);
    world.Step(kStep);
  };
  restart();
  for (auto _ : state) {
    if (pts.size() >= static_cast<size_t>(start) + 200) {
      state.PauseTiming();
      restart();
      state.ResumeTiming();
    }
    pts.push_back(point(pts.size()));
    edge->SetPoints(pts);
  }
  PhysicsWorld::SetCurrent(nullptr);
}
BENCHMARK(BM_AddStrokePoint)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace inkway
