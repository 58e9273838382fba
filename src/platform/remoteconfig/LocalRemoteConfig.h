#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/async/ServiceScheduler.h"
#include "platform/async/TaskStatus.h"
#include "platform/async/UtcClock.h"
#include "platform/remoteconfig/IRemoteConfig.h"

namespace inkway {

// Remote configuration served from assets/config/remote_config.json, its "values" patched by
// remote_config.json in the data folder when that exists. A fetch reads the files on a worker
// after "fetchDelay" seconds; a fetch less than "throttleSeconds" after the last one is
// refused as throttled. A file that cannot be used fails the fetch and keeps the values in
// force.
//
// The scheduler must outlive this client.
class LocalRemoteConfig final : public IRemoteConfig {
 public:
  // Throws ConfigError when the shipped file is unusable.
  LocalRemoteConfig(ServiceScheduler& scheduler, const std::filesystem::path& assetFile,
                    const std::filesystem::path& dataDir, UtcClock utcNow = SystemUtcClock());

  Task<void> SetDefaultsAsync(const Defaults& defaults) override;
  Task<void> FetchAsync(std::chrono::milliseconds cacheExpiration) override;
  Task<bool> ActivateAsync() override;
  ConfigInfo Info() const override;
  ConfigValue GetValue(const std::string& key) const override;

  // Script control: every later fetch ends as told (task completed, faulted or cancelled;
  // the record as FromStatusName gives it, times filled in) instead of reading files and
  // throttling.
  void SetScriptedFetch(TaskStatus task, const ConfigInfo& status);
  // The values a successful fetch yields from now on, instead of the files'.
  void SetScriptedValues(const nlohmann::json& values);

 private:
  struct State;
  std::shared_ptr<State> state;
};

}  // namespace inkway
