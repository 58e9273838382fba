#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace inkway {

// A small fixed set of worker threads fed from one FIFO queue. Service callbacks and task
// continuations run here, never on the main thread.
//
// A held pool queues work without running it until RunUntilIdle; the deterministic game-time
// mode uses that so worker-thread work happens only at one known point of each frame.
class WorkerPool {
 public:
  explicit WorkerPool(std::size_t threadCount = 2, bool held = false);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Ignored after Shutdown.
  void Submit(std::function<void()> job);

  // Drops queued work, waits for running jobs and stops the threads. Idempotent.
  void Shutdown();

  // Lets held work run and blocks until the queue is empty and no job is running, including
  // jobs queued meanwhile by running jobs. Must not be called from one of this pool's workers.
  void RunUntilIdle();

  bool IsWorkerThread() const;
  std::size_t ThreadCount() const;

  // The pool used by tasks that were not given one.
  static std::shared_ptr<WorkerPool> Default();

 private:
  struct Core;
  std::shared_ptr<Core> core;
};

}  // namespace inkway
