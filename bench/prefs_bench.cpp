// Preference writes per second on a real file: every SetInt is one committed,
// synced transaction.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/prefs/PrefStore.h"

namespace {

class ScratchDir {
 public:
  ScratchDir() {
    // Beside the build, not in /tmp, which is often RAM and would flatter the figure.
    std::string pattern = (std::filesystem::current_path() / "prefs-bench-XXXXXX").string();
    path = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

void BM_PrefStoreSetInt(benchmark::State& state) {
  ScratchDir dir;
  auto store = inkway::PrefStore::Open(dir.path);
  std::int32_t value = 0;
  const std::string keys[] = {"coin", "level", "numAdsPerDay", "music"};
  for (auto _ : state) {
    store->SetInt(keys[value & 3], value);
    ++value;
  }
  state.SetItemsProcessed(state.iterations());
}
// Real time: the cost is waiting for the disk, which CPU time does not see.
BENCHMARK(BM_PrefStoreSetInt)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PrefStoreGetInt(benchmark::State& state) {
  ScratchDir dir;
  auto store = inkway::PrefStore::Open(dir.path);
  store->SetInt("coin", 100);
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("coin"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefStoreGetInt);

}  // namespace
