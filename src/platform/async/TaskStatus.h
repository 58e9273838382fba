/*
 * The four states a task can be in, with a lowercase name for each; a value outside the enum is
 * named "unknown".
 */
#pragma once

#include <string_view>

namespace inkway {

enum class TaskStatus { Pending, Completed, Faulted, Cancelled };

constexpr std::string_view TaskStatusName(TaskStatus status) {
  switch (status) {
    case TaskStatus::Pending:
      return "pending";
    case TaskStatus::Completed:
      return "completed";
    case TaskStatus::Faulted:
      return "faulted";
    case TaskStatus::Cancelled:
      return "cancelled";
  }
  return "unknown";
}

}  // namespace inkway
