#include "platform/async/WorkerPool.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"

namespace inkway {

struct WorkerPool::Core {
  std::mutex mutex;
  std::condition_variable workAvailable;
  std::condition_variable idle;
  std::deque<std::function<void()>> queue;
  std::size_t running = 0;
  bool held = false;
  bool stopping = false;
  std::vector<std::thread> threads;

  bool Idle() const { return queue.empty() && running == 0; }

  void WorkerLoop() {
    std::unique_lock lock(mutex);
    for (;;) {
      workAvailable.wait(lock, [this] { return stopping || (!held && !queue.empty()); });
      if (stopping) return;
      auto job = std::move(queue.front());
      queue.pop_front();
      ++running;
      lock.unlock();
      try {
        job();
      } catch (const std::exception& e) {
        Log::Error(std::string("A worker job threw: ") + e.what());
      } catch (...) {
        Log::Error("A worker job threw an unknown exception");
      }
      // The job (and whatever it captured) is released before the idle signal, so a waiter
      // never sees "idle" while a captured object is still being destroyed on this thread.
      job = nullptr;
      lock.lock();
      --running;
      if (Idle()) idle.notify_all();
    }
  }
};

WorkerPool::WorkerPool(std::size_t threadCount, bool held) : core(std::make_shared<Core>()) {
  core->held = held;
  if (threadCount == 0) threadCount = 1;
  std::lock_guard lock(core->mutex);
  for (std::size_t i = 0; i < threadCount; ++i) {
    core->threads.emplace_back([c = core] { c->WorkerLoop(); });
  }
}

WorkerPool::~WorkerPool() {
  Shutdown();
}

void WorkerPool::Shutdown() {
  std::deque<std::function<void()>> dropped;
  std::vector<std::thread> threads;
  {
    std::lock_guard lock(core->mutex);
    core->stopping = true;
    dropped.swap(core->queue);
    threads.swap(core->threads);
  }
  core->workAvailable.notify_all();
  core->idle.notify_all();
  // Dropped jobs may cancel tasks, whose continuations are then refused by Submit.
  dropped.clear();
  const auto self = std::this_thread::get_id();
  for (auto& t : threads) {
    // The last owner may be a job running on this very pool; that thread cannot join itself.
    if (t.get_id() == self) {
      t.detach();
    } else {
      t.join();
    }
  }
}

void WorkerPool::Submit(std::function<void()> job) {
  {
    std::lock_guard lock(core->mutex);
    if (core->stopping) return;
    core->queue.push_back(std::move(job));
  }
  core->workAvailable.notify_one();
}

void WorkerPool::RunUntilIdle() {
  std::unique_lock lock(core->mutex);
  const bool wasHeld = core->held;
  core->held = false;
  core->workAvailable.notify_all();
  core->idle.wait(lock, [this] { return core->stopping || core->Idle(); });
  core->held = wasHeld;
}

bool WorkerPool::IsWorkerThread() const {
  const auto self = std::this_thread::get_id();
  std::lock_guard lock(core->mutex);
  for (const auto& t : core->threads) {
    if (t.get_id() == self) return true;
  }
  return false;
}

std::size_t WorkerPool::ThreadCount() const {
  return core->threads.size();
}

std::shared_ptr<WorkerPool> WorkerPool::Default() {
  static const auto pool = std::make_shared<WorkerPool>(2);
  return pool;
}

}  // namespace inkway
