#pragma once

#include <string>

#include "platform/async/Task.h"
#include "platform/remoteconfig/DependencyStatus.h"

namespace inkway {

// The platform the analytics and remote-configuration clients belong to.
class IServicePlatform {
 public:
  virtual ~IServicePlatform() = default;
  // Checks (and where it can, fixes) what the services need; the continuation of the returned
  // task runs on a worker thread.
  virtual Task<DependencyStatus> CheckAndFixDependenciesAsync() = 0;
  // Makes the default application instance ready for the service clients; its name.
  virtual std::string DefaultInstance() = 0;
};

}  // namespace inkway
