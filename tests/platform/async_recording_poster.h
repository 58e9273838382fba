#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/async/IMainThreadPoster.h"

namespace inkway::test {

// Stands in for the main-thread dispatcher: queues posts from any thread, runs them on Drain.
class RecordingPoster final : public IMainThreadPoster {
 public:
  void Post(std::function<void()> fn) override {
    std::lock_guard lock(mutex);
    queue.push_back(std::move(fn));
  }

  // Runs everything queued so far on the calling thread; returns how many ran.
  int Drain() {
    std::deque<std::function<void()>> ready;
    {
      std::lock_guard lock(mutex);
      ready.swap(queue);
    }
    for (auto& fn : ready) fn();
    return static_cast<int>(ready.size());
  }

  std::size_t Pending() {
    std::lock_guard lock(mutex);
    return queue.size();
  }

 private:
  std::mutex mutex;
  std::deque<std::function<void()>> queue;
};

}  // namespace inkway::test
