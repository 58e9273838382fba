#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "platform/async/ServiceScheduler.h"
#include "platform/remoteconfig/IServicePlatform.h"

namespace inkway {

// The dependency check of this build: the services need a writable data folder (for their
// records) and the remote-values file. Reported after a short delay on a worker thread.
class LocalServicePlatform final : public IServicePlatform {
 public:
  // The delay is "dependencyCheckDelay" of the remote-values file when given.
  LocalServicePlatform(ServiceScheduler& scheduler, std::filesystem::path dataDir,
                       std::filesystem::path remoteValuesFile, double delaySeconds = 0.1);

  Task<DependencyStatus> CheckAndFixDependenciesAsync() override;
  std::string DefaultInstance() override;

  // Script control: later checks yield this status instead of looking.
  void SetScriptedStatus(DependencyStatus status);

 private:
  static DependencyStatus Look(const std::filesystem::path& dataDir,
                               const std::filesystem::path& remoteValuesFile);

  ServiceScheduler& scheduler;
  const std::filesystem::path dataDir;
  const std::filesystem::path remoteValuesFile;
  const double delay;
  std::mutex mutex;
  std::optional<DependencyStatus> scripted;
};

}  // namespace inkway
