/*
 * Keeps delayed work in a map ordered by due time and hands it to a worker pool once due. In real
 * time a timer thread sleeps until the earliest item; in game time Advance moves the clock and
 * runs the pool itself. items and dueById change together under the mutex, so an id leads to its
 * entry.
 */
#include "platform/async/ServiceScheduler.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace inkway {

namespace {

// Negative delays count as zero, and rounding is to the nearest microsecond: 1/60 s becomes 16667.
std::int64_t ToMicros(double seconds) {
  return static_cast<std::int64_t>(std::llround(std::max(0.0, seconds) * 1e6));
}

}  // namespace

ServiceScheduler::ServiceScheduler(SchedulerClock clockMode, std::size_t workerCount)
    : clock(clockMode),
      origin(std::chrono::steady_clock::now()),
      pool(std::make_shared<WorkerPool>(clockMode == SchedulerClock::GameTime ? 1 : workerCount,
                                        clockMode == SchedulerClock::GameTime)) {
  if (clock == SchedulerClock::RealTime) timer = std::thread([this] { TimerLoop(); });
}

ServiceScheduler::~ServiceScheduler() {
  // Items not yet submitted are destroyed outside the lock, since destroying what they captured
  // may run code that calls back into the scheduler.
  std::map<Key, std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex);
    stopping = true;
    dropped.swap(items);
    dueById.clear();
  }
  changed.notify_all();
  if (timer.joinable()) timer.join();
  dropped.clear();
  // Running jobs may still call Schedule (refused now); they finish before the members go.
  pool->Shutdown();
}

ServiceScheduler::Id ServiceScheduler::Schedule(double delaySeconds, std::function<void()> fn) {
  std::unique_lock lock(mutex);
  // Ids start at 1, so 0 means refused.
  if (stopping) {
    lock.unlock();
    return 0;
  }
  const Micros now = clock == SchedulerClock::RealTime ? RealMicros() : gameNow;
  const Micros due = now + ToMicros(delaySeconds);
  const Id id = nextId++;
  items.emplace(Key{due, id}, std::move(fn));
  dueById.emplace(id, due);
  changed.notify_all();
  return id;
}

bool ServiceScheduler::Cancel(Id id) {
  std::lock_guard lock(mutex);
  // An item already handed to the pool is gone from dueById, so it cannot be cancelled even while
  // it waits there.
  const auto it = dueById.find(id);
  if (it == dueById.end()) return false;
  items.erase(Key{it->second, id});
  dueById.erase(it);
  return true;
}

void ServiceScheduler::SubmitDueLocked(Micros now) {
  while (!items.empty() && items.begin()->first.first <= now) {
    auto node = items.extract(items.begin());
    dueById.erase(node.key().second);
    pool->Submit(std::move(node.mapped()));
  }
}

void ServiceScheduler::Advance(double gameSeconds) {
  if (clock != SchedulerClock::GameTime) return;
  Micros now;
  {
    std::lock_guard lock(mutex);
    gameNow += ToMicros(gameSeconds);
    now = gameNow;
  }
  // Work that was queued on the pool since the last frame (continuations added from the main
  // thread) runs here as well; items scheduled by running items with no delay are picked up by
  // the next round.
  for (;;) {
    {
      std::lock_guard lock(mutex);
      SubmitDueLocked(now);
    }
    // Runs with the mutex free, because running items may call Schedule. Zero-delay work they add
    // is due at once, so the check below starts another round.
    pool->RunUntilIdle();
    std::lock_guard lock(mutex);
    if (items.empty() || items.begin()->first.first > now) break;
  }
}

double ServiceScheduler::Now() const {
  if (clock == SchedulerClock::RealTime) return static_cast<double>(RealMicros()) / 1e6;
  std::lock_guard lock(mutex);
  return static_cast<double>(gameNow) / 1e6;
}

ServiceScheduler::Micros ServiceScheduler::RealMicros() const {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                               origin)
      .count();
}

void ServiceScheduler::TimerLoop() {
  std::unique_lock lock(mutex);
  while (!stopping) {
    SubmitDueLocked(RealMicros());
    if (items.empty()) {
      changed.wait(lock);
    } else {
      // An earlier item cuts this wait short through the notify in Schedule, and the loop then
      // works out the deadline again.
      changed.wait_until(lock, origin + std::chrono::microseconds(items.begin()->first.first));
    }
  }
}

}  // namespace inkway
