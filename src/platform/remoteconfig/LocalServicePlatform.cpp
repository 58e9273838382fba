/*
 * Decides whether the services can run by looking at the disk. A check copies the scripted status
 * under the mutex and schedules a job, which after the delay completes the returned task with that
 * copy or with what Look finds. Since the copy is taken at the request, a status scripted later
 * leaves a check already under way unchanged.
 */
#include "platform/remoteconfig/LocalServicePlatform.h"

#include <fstream>
#include <system_error>

#include "platform/async/TaskCompletionSource.h"

namespace inkway {

LocalServicePlatform::LocalServicePlatform(ServiceScheduler& s, std::filesystem::path data,
                                           std::filesystem::path values, double delaySeconds)
    : scheduler(s),
      dataDir(std::move(data)),
      remoteValuesFile(std::move(values)),
      delay(delaySeconds) {}

DependencyStatus LocalServicePlatform::Look(const std::filesystem::path& dataDir,
                                            const std::filesystem::path& remoteValuesFile) {
  std::error_code ec;
  // With the error_code overload a failed query reads as false instead of throwing, so it counts
  // as a missing file.
  if (!std::filesystem::is_regular_file(remoteValuesFile, ec)) {
    return DependencyStatus::UnavailableMissing;
  }
  // The error is not examined: without the folder the probe cannot be opened, which reports the
  // permission status.
  std::filesystem::create_directories(dataDir, ec);
  // Writability is only known by writing.
  const auto probe = dataDir / ".services-probe";
  // The temporary stream closes at the end of this statement, before the probe is removed.
  const bool writable = static_cast<bool>(std::ofstream(probe, std::ios::binary) << "ok");
  std::filesystem::remove(probe, ec);
  return writable ? DependencyStatus::Available : DependencyStatus::UnavailablePermission;
}

Task<DependencyStatus> LocalServicePlatform::CheckAndFixDependenciesAsync() {
  TaskCompletionSource<DependencyStatus> done(scheduler.Pool());
  std::optional<DependencyStatus> forced;
  {
    std::lock_guard lock(mutex);
    forced = scripted;
  }
  // Only paths and constants are captured, so the check is safe even if this object goes.
  scheduler.Schedule(delay, [done, forced, dir = dataDir, file = remoteValuesFile]() mutable {
    if (forced) {
      done.TrySetResult(*forced);
      return;
    }
    done.TrySetResult(Look(dir, file));
  });
  return done.GetTask();
}

std::string LocalServicePlatform::DefaultInstance() {
  return "[DEFAULT]";
}

void LocalServicePlatform::SetScriptedStatus(DependencyStatus status) {
  std::lock_guard lock(mutex);
  scripted = status;
}

}  // namespace inkway
