#pragma once

#include <optional>
#include <string_view>

namespace inkway {

// What the service platform's dependency check found.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther,
};

std::string_view DependencyStatusName(DependencyStatus status);
// Accepts the names above in any letter case ("available", "unavailableMissing").
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name);

}  // namespace inkway
