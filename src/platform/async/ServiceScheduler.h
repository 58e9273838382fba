#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/async/WorkerPool.h"

namespace inkway {

enum class SchedulerClock {
  // Wall-clock seconds; due work runs as soon as it is due (window play).
  RealTime,
  // Seconds advanced by the frame loop; due work runs only inside Advance, which waits for it,
  // so a script run gives the same worker-thread events on the same frames every time.
  GameTime,
};

// The one timer of the local services: every simulated network delay goes through here.
class ServiceScheduler {
 public:
  // One worker by default: an advert's callbacks (reward, then close) must never overtake
  // each other. Game-time mode always uses one, so work runs in one fixed order. Work on the
  // pool must never block waiting for other pool work, and in game-time mode the main thread
  // must never wait for a task, since nothing runs outside Advance.
  explicit ServiceScheduler(SchedulerClock clock, std::size_t workerCount = 1);
  ~ServiceScheduler();
  ServiceScheduler(const ServiceScheduler&) = delete;
  ServiceScheduler& operator=(const ServiceScheduler&) = delete;

  using Id = std::uint64_t;

  // Runs fn on a worker thread once delaySeconds have passed on this scheduler's clock.
  // Items due at the same time run in the order they were scheduled.
  Id Schedule(double delaySeconds, std::function<void()> fn);
  // False when the item had already been started or was never scheduled.
  bool Cancel(Id id);

  // Game-time mode: moves the clock on, runs every item now due (and anything they schedule
  // that is due too, and every task continuation they start) on the worker, and returns only
  // when all of it has finished. Ignored in real-time mode.
  void Advance(double gameSeconds);

  // Seconds since construction on this scheduler's clock.
  double Now() const;
  SchedulerClock Clock() const { return clock; }
  // The pool that scheduled items run on; services create their tasks on it too.
  const std::shared_ptr<WorkerPool>& Pool() const { return pool; }

 private:
  // Time is kept in whole microseconds so that summing frame times such as 1/60 s never
  // drifts an item onto a neighbouring frame.
  using Micros = std::int64_t;
  using Key = std::pair<Micros, Id>;

  void TimerLoop();
  Micros RealMicros() const;
  // Hands every item due at `now` to the pool; caller holds the lock.
  void SubmitDueLocked(Micros now);

  const SchedulerClock clock;
  const std::chrono::steady_clock::time_point origin;
  std::shared_ptr<WorkerPool> pool;

  mutable std::mutex mutex;
  std::condition_variable changed;
  std::map<Key, std::function<void()>> items;
  std::map<Id, Micros> dueById;
  Id nextId = 1;
  Micros gameNow = 0;
  bool stopping = false;
  std::thread timer;
};

}  // namespace inkway
