#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/TweenEngine.h"
#include "game/common/TweenControl.h"

using namespace inkway;

namespace {

// 10,000 delayed calls spread over one second, scheduled and then run to the
// last one at 60 frames a second.
void BM_TenThousandDelayedCalls(benchmark::State& state) {
  TweenEngine tweens;
  int ran = 0;
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) tweens.DelayedCall((i % 60) / 60.0f, [&ran] { ran++; });
    while (tweens.ActiveCount() > 0) tweens.Tick(1.0f / 60, 1.0f / 60);
  }
  benchmark::DoNotOptimize(ran);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TenThousandDelayedCalls)->Unit(benchmark::kMicrosecond);

// The same through TweenControl, keyed by 100 transforms, in the frame loop,
// with every key killed afterwards as a level reset does.
void BM_TenThousandDelayCallsThroughTweenControl(benchmark::State& state) {
  Engine engine;
  TweenEngine::Main().Clear();
  TweenEngine::Main().AttachTo(engine);
  std::vector<Transform*> keys;
  for (int i = 0; i < 100; ++i) keys.push_back(engine.scene().CreateObject("k")->transform());
  game::TweenControl* tc = game::TweenControl::GetInstance();
  int ran = 0;
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i)
      tc->DelayCall(keys[static_cast<size_t>(i % 100)], (i % 60) / 60.0f, [&ran] { ran++; });
    while (TweenEngine::Main().ActiveCount() > 0) engine.Frame(1.0f / 60);
    for (Transform* k : keys) tc->KillTween(k);
  }
  benchmark::DoNotOptimize(ran);
  state.SetItemsProcessed(state.iterations() * 10000);
  TweenEngine::Main().Clear();
}
BENCHMARK(BM_TenThousandDelayCallsThroughTweenControl)->Unit(benchmark::kMicrosecond);

// Scheduling alone: the cost a caller pays inside DelayCall.
void BM_ScheduleTenThousand(benchmark::State& state) {
  TweenEngine tweens;
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) tweens.DelayedCall(1, [] {});
    state.PauseTiming();
    tweens.Clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ScheduleTenThousand)->Unit(benchmark::kMicrosecond);

}  // namespace
