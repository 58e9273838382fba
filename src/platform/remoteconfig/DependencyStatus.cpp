/*
 * Maps dependency statuses to names and back. ParseDependencyStatus walks kAll and compares
 * against what DependencyStatusName returns, so the spelling of the names lives only in that
 * switch.
 */
#include "platform/remoteconfig/DependencyStatus.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace inkway {

namespace {

// Only statuses listed here can be parsed: a new enumerator needs an entry here and a larger array
// size as well as a case in the switch.
constexpr std::array<DependencyStatus, 8> kAll = {DependencyStatus::Available,
                                                  DependencyStatus::UnavailableDisabled,
                                                  DependencyStatus::UnavailableInvalid,
                                                  DependencyStatus::UnavailableMissing,
                                                  DependencyStatus::UnavailablePermission,
                                                  DependencyStatus::UnavailableUpdating,
                                                  DependencyStatus::UnavailableUpdaterequired,
                                                  DependencyStatus::UnavailableOther};

}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired:
      return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  // Reached only by a value that matches no enumerator, such as one cast from an integer.
  return "UnavailableOther";
}

std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name) {
  for (const auto status : kAll) {
    const auto known = DependencyStatusName(status);
    // Sizes are compared first because std::equal reads as many characters from name as known has,
    // and would run past the end of a shorter one.
    if (known.size() == name.size() &&
        std::equal(known.begin(), known.end(), name.begin(), [](char a, char b) {
          // tolower is undefined for negative values other than EOF, hence the casts.
          return std::tolower(static_cast<unsigned char>(a)) ==
                 std::tolower(static_cast<unsigned char>(b));
        })) {
      return status;
    }
  }
  return std::nullopt;
}

}  // namespace inkway
