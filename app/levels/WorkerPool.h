#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "levels/LevelRun.h"

namespace inkway::levels {

// Plays `count` cases on `workers` child processes forked from this one (the
// game's singletons make one run at a time per process). Each child takes
// every workers-th case, builds its own runner with `makeRunner`, and sends
// each result back over a pipe as it comes. A case whose child died before
// answering has no result. With one worker the cases run here, in order.
using CaseRunner = std::function<RunResult(size_t)>;
std::vector<std::optional<RunResult>> RunCases(size_t count, int workers,
                                               const std::function<CaseRunner()>& makeRunner);

}  // namespace inkway::levels
