#pragma once

#include <string>

namespace inkway {

// The analytics service client: events by name, without parameters.
class IAnalyticsClient {
 public:
  virtual ~IAnalyticsClient() = default;
  // Safe to call from any thread.
  virtual void LogEvent(const std::string& name) = 0;
};

}  // namespace inkway
