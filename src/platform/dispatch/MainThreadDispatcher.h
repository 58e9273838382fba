#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace inkway {

// Carries work from any thread to the main thread, which drains it at the
// start of each frame.
class MainThreadDispatcher {
 public:
  void Post(std::function<void()> work);
  // Runs, in posting order, what was queued before the call began; work
  // posted meanwhile (even by the work itself) waits for the next drain.
  // Returns how many ran.
  std::size_t Drain();
  std::size_t Pending() const;

 private:
  mutable std::mutex mutex;
  std::vector<std::function<void()>> queue;
};

}  // namespace inkway
