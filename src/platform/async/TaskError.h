#pragma once

#include <stdexcept>
#include <string>

namespace inkway {

// The exception a task faulted with when it was given a message instead of an exception.
class TaskError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Thrown by Task::Result on a cancelled task; a continuation that throws it cancels its own task.
class TaskCancelledError : public std::runtime_error {
 public:
  TaskCancelledError() : std::runtime_error("the task was cancelled") {}
};

}  // namespace inkway
