#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "platform/async/Task.h"
#include "platform/remoteconfig/ConfigInfo.h"
#include "platform/remoteconfig/ConfigValue.h"

namespace inkway {

// The remote-configuration client. Safe to call from any thread; task continuations run on a
// worker thread.
class IRemoteConfig {
 public:
  using Defaults = std::vector<std::pair<std::string, RemoteDefault>>;

  virtual ~IRemoteConfig() = default;
  virtual Task<void> SetDefaultsAsync(const Defaults& defaults) = 0;
  // Fetched values are cached for cacheExpiration; zero always asks the service (which may
  // still refuse a fetch that comes too soon: throttling).
  virtual Task<void> FetchAsync(std::chrono::milliseconds cacheExpiration) = 0;
  // True when fetched values replaced the active ones.
  virtual Task<bool> ActivateAsync() = 0;
  virtual ConfigInfo Info() const = 0;
  virtual ConfigValue GetValue(const std::string& key) const = 0;
};

}  // namespace inkway
