/*
 * Builds a fetch record from a one-word status. Matching is exact and case-sensitive, and an
 * unknown word gives nullopt instead of a default record.
 */
#include "platform/remoteconfig/ConfigInfo.h"

namespace inkway {

std::optional<ConfigInfo> ConfigInfo::FromStatusName(std::string_view name) {
  ConfigInfo info;
  if (name == "success") {
    // The reason keeps its default of Invalid here and for pending.
    info.lastFetchStatus = LastFetchStatus::Success;
  } else if (name == "pending") {
    info.lastFetchStatus = LastFetchStatus::Pending;
  } else if (name == "throttled") {
    info.lastFetchStatus = LastFetchStatus::Failure;
    info.lastFetchFailureReason = FetchFailureReason::Throttled;
  } else if (name == "error") {
    info.lastFetchStatus = LastFetchStatus::Failure;
    info.lastFetchFailureReason = FetchFailureReason::Error;
  } else if (name == "invalid") {
    info.lastFetchStatus = LastFetchStatus::Failure;
    info.lastFetchFailureReason = FetchFailureReason::Invalid;
  } else {
    return std::nullopt;
  }
  return info;
}

}  // namespace inkway
