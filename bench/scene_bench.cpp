/*
 * Times the engine's own overhead, first for a frame over a thousand components that do almost
 * nothing, then for creating and destroying a hundred objects.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

using namespace inkway;

namespace {

class Spinner : public Component {
 public:
  float angle = 0;
  void Update() override { angle += 0.5f; }
  void FixedUpdate() override { angle -= 0.1f; }
};

void BM_FrameWith1000Components(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < 1000; ++i)
    engine.scene().CreateObject("o" + std::to_string(i))->AddComponent<Spinner>();
  // One frame runs untimed, so work done only on a first frame stays out of the figure.
  engine.Frame(1.0f / 60);
  for (auto _ : state) engine.Frame(1.0f / 60);
}
BENCHMARK(BM_FrameWith1000Components);

void BM_CreateAndDestroy100Objects(benchmark::State& state) {
  Engine engine;
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) engine.scene().CreateObject("o")->AddComponent<Spinner>();
    for (GameObject* go : engine.scene().Roots()) engine.scene().Destroy(go);
    // Flushing inside the loop counts the removal in each round's cost, before the next hundred
    // are created.
    engine.scene().FlushDestroyed();
  }
}
BENCHMARK(BM_CreateAndDestroy100Objects);

}  // namespace
