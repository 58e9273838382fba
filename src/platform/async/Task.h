#pragma once

#include <chrono>
#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/async/TaskError.h"
#include "platform/async/TaskState.h"
#include "platform/async/TaskStatus.h"
#include "platform/async/WorkerPool.h"

namespace inkway {

template <typename T>
class TaskCompletionSource;

// The result of an asynchronous operation: pending, then completed (with a value unless T is
// void), faulted (with an exception) or cancelled. Copies share the same operation.
// Continuations always run on a worker thread of the task's pool, never inline on the thread
// that finished the task or added the continuation.
template <typename T>
class Task {
 public:
  using Value = detail::TaskValue<T>;

  Task() = default;

  bool Valid() const { return state != nullptr; }
  TaskStatus Status() const { return state->Status(); }
  bool IsDone() const { return Status() != TaskStatus::Pending; }
  bool IsCompleted() const { return Status() == TaskStatus::Completed; }
  bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
  bool IsCancelled() const { return Status() == TaskStatus::Cancelled; }

  void Wait() const { state->Wait(); }
  template <typename Rep, typename Period>
  bool WaitFor(std::chrono::duration<Rep, Period> timeout) const {
    return state->WaitFor(timeout);
  }

  // Waits; then gives the value, rethrows the fault, or throws TaskCancelledError.
  const Value& Result() const {
    state->Wait();
    if (state->Error()) std::rethrow_exception(state->Error());
    if (!state->Value()) throw TaskCancelledError();
    return *state->Value();
  }

  // Null unless faulted.
  std::exception_ptr Exception() const {
    return Status() == TaskStatus::Faulted ? state->Error() : nullptr;
  }

  // The fault's message, or empty.
  std::string ErrorMessage() const {
    const auto error = Exception();
    if (!error) return {};
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      return e.what();
    } catch (...) {
      return "unknown error";
    }
  }

  const std::shared_ptr<WorkerPool>& Pool() const { return state->Pool(); }

  // Runs fn(thisTask) on a worker once this task has finished in any way. The returned task
  // completes with fn's result, faults with what fn throws, or is cancelled if fn throws
  // TaskCancelledError.
  template <typename F>
  auto ContinueWith(F fn) const -> Task<std::invoke_result_t<F&, const Task<T>&>> {
    using U = std::invoke_result_t<F&, const Task<T>&>;
    auto next = std::make_shared<detail::TaskPromise<U>>(state->Pool());
    Task<U> result(next->state);
    state->AddContinuation([fn = std::move(fn), self = *this, next]() mutable {
      try {
        if constexpr (std::is_void_v<U>) {
          fn(self);
          next->state->Finish(TaskStatus::Completed, std::monostate{}, nullptr);
        } else {
          next->state->Finish(TaskStatus::Completed, fn(self), nullptr);
        }
      } catch (const TaskCancelledError&) {
        next->state->Finish(TaskStatus::Cancelled, std::nullopt, nullptr);
      } catch (...) {
        next->state->Finish(TaskStatus::Faulted, std::nullopt, std::current_exception());
      }
    });
    return result;
  }

 private:
  template <typename>
  friend class Task;
  friend class TaskCompletionSource<T>;

  explicit Task(std::shared_ptr<detail::TaskState<T>> s) : state(std::move(s)) {}

  std::shared_ptr<detail::TaskState<T>> state;
};

}  // namespace inkway
