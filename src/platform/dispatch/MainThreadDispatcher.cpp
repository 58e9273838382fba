/*
 * Queues callbacks under a mutex and runs them in batches on whichever thread calls Drain.
 */
#include "platform/dispatch/MainThreadDispatcher.h"

#include <exception>
#include <string>

#include "engine/log/Log.h"

namespace inkway {

void MainThreadDispatcher::Post(std::function<void()> work) {
  if (!work) return;
  std::lock_guard lock(mutex);
  queue.push_back(std::move(work));
}

std::size_t MainThreadDispatcher::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex);
    // Swapping under the lock and running outside it lets a callback call Post without deadlocking
    // on the mutex.
    batch.swap(queue);
  }
  for (auto& work : batch) {
    // One failing callback must not swallow the ones queued behind it.
    try {
      work();
    } catch (const std::exception& e) {
      Log::Error(std::string("A main-thread callback failed: ") + e.what());
    } catch (...) {
      Log::Error("A main-thread callback failed");
    }
  }
  // Callbacks that threw are counted too.
  return batch.size();
}

std::size_t MainThreadDispatcher::Pending() const {
  std::lock_guard lock(mutex);
  return queue.size();
}

}  // namespace inkway
