#pragma once

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "platform/async/Task.h"

namespace inkway {

// The producer of a Task. Copies share the same task; if every copy is destroyed before the
// task finished, the task is cancelled.
template <typename T>
class TaskCompletionSource {
 public:
  using Value = detail::TaskValue<T>;

  explicit TaskCompletionSource(std::shared_ptr<WorkerPool> pool = WorkerPool::Default())
      : promise(std::make_shared<detail::TaskPromise<T>>(std::move(pool))) {}

  Task<T> GetTask() const { return Task<T>(promise->state); }

  // Each Try* returns false when the task had already finished.
  bool TrySetResult(Value value) requires(!std::is_void_v<T>) {
    return promise->state->Finish(TaskStatus::Completed, std::move(value), nullptr);
  }
  bool TrySetResult() requires std::is_void_v<T> {
    return promise->state->Finish(TaskStatus::Completed, std::monostate{}, nullptr);
  }
  bool TrySetException(std::exception_ptr error) {
    return promise->state->Finish(TaskStatus::Faulted, std::nullopt, std::move(error));
  }
  bool TrySetError(const std::string& message) {
    return TrySetException(std::make_exception_ptr(TaskError(message)));
  }
  bool TrySetCancelled() {
    return promise->state->Finish(TaskStatus::Cancelled, std::nullopt, nullptr);
  }

  static Task<T> FromResult(Value value, std::shared_ptr<WorkerPool> pool =
                                             WorkerPool::Default()) requires(!std::is_void_v<T>) {
    TaskCompletionSource source(std::move(pool));
    source.TrySetResult(std::move(value));
    return source.GetTask();
  }

 private:
  std::shared_ptr<detail::TaskPromise<T>> promise;
};

}  // namespace inkway
