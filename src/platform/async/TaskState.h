#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/async/TaskStatus.h"
#include "platform/async/WorkerPool.h"

namespace inkway::detail {

template <typename T>
using TaskValue = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

// Shared between a task, its completion source and its pending continuations. Finishing
// happens once; continuations added after that are submitted at once.
template <typename T>
class TaskState {
 public:
  explicit TaskState(std::shared_ptr<WorkerPool> workerPool) : pool(std::move(workerPool)) {}

  bool Finish(TaskStatus to, std::optional<TaskValue<T>> result, std::exception_ptr failure) {
    std::vector<std::function<void()>> ready;
    std::shared_ptr<WorkerPool> target;
    {
      std::lock_guard lock(mutex);
      if (status != TaskStatus::Pending) return false;
      status = to;
      value = std::move(result);
      error = std::move(failure);
      ready.swap(continuations);
      target = pool;
      // Notified under the lock: a woken waiter may drop the last reference to this state,
      // so nothing below touches a member.
      done.notify_all();
    }
    for (auto& job : ready) target->Submit(std::move(job));
    return true;
  }

  void AddContinuation(std::function<void()> job) {
    {
      std::lock_guard lock(mutex);
      if (status == TaskStatus::Pending) {
        continuations.push_back(std::move(job));
        return;
      }
    }
    pool->Submit(std::move(job));
  }

  TaskStatus Status() const {
    std::lock_guard lock(mutex);
    return status;
  }

  void Wait() const {
    std::unique_lock lock(mutex);
    done.wait(lock, [this] { return status != TaskStatus::Pending; });
  }

  template <typename Rep, typename Period>
  bool WaitFor(std::chrono::duration<Rep, Period> timeout) const {
    std::unique_lock lock(mutex);
    return done.wait_for(lock, timeout, [this] { return status != TaskStatus::Pending; });
  }

  // Only read after Wait(): a finished state never changes again.
  const std::optional<TaskValue<T>>& Value() const { return value; }
  std::exception_ptr Error() const { return error; }
  const std::shared_ptr<WorkerPool>& Pool() const { return pool; }

 private:
  mutable std::mutex mutex;
  mutable std::condition_variable done;
  TaskStatus status = TaskStatus::Pending;
  std::optional<TaskValue<T>> value;
  std::exception_ptr error;
  std::vector<std::function<void()>> continuations;
  std::shared_ptr<WorkerPool> pool;
};

// The producing side of a task. When the last owner goes away without finishing the task
// (work dropped at shutdown, a service destroyed mid-operation), the task is cancelled so that
// waiters wake and pending continuations are released.
template <typename T>
class TaskPromise {
 public:
  explicit TaskPromise(std::shared_ptr<WorkerPool> pool)
      : state(std::make_shared<TaskState<T>>(std::move(pool))) {}
  ~TaskPromise() { state->Finish(TaskStatus::Cancelled, std::nullopt, nullptr); }
  TaskPromise(const TaskPromise&) = delete;
  TaskPromise& operator=(const TaskPromise&) = delete;

  const std::shared_ptr<TaskState<T>> state;
};

}  // namespace inkway::detail
