#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace inkway {

enum class LastFetchStatus { Success, Failure, Pending };

// Why the last fetch failed; Invalid when it did not.
enum class FetchFailureReason { Invalid, Throttled, Error };

// The remote-configuration client's information record.
struct ConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
  // Fetches before this time are refused.
  std::chrono::system_clock::time_point throttledEndTime{};
  // When values were last fetched successfully.
  std::chrono::system_clock::time_point fetchTime{};

  // The record a script names in one word: "success", "throttled", "error", "invalid" (a
  // failure without a reason) or "pending". Times are left at zero.
  static std::optional<ConfigInfo> FromStatusName(std::string_view name);
};

}  // namespace inkway
