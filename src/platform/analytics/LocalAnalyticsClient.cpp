/*
 * Writes each event as one line, then tells the observer whether or not the write succeeded.
 */
#include "platform/analytics/LocalAnalyticsClient.h"

namespace inkway {

LocalAnalyticsClient::LocalAnalyticsClient(const std::filesystem::path& dataDir, UtcClock utcNow)
    : clock(std::move(utcNow)), writer(dataDir / "analytics.jsonl") {}

void LocalAnalyticsClient::LogEvent(const std::string& name) {
  writer.Append({{"name", name}, {"time", FormatUtcIso(clock())}});
  std::function<void(const std::string&)> notify;
  {
    // Copied under the lock but called outside it, so an observer may itself call SetObserver
    // without deadlock.
    std::lock_guard lock(observerMutex);
    notify = observer;
  }
  if (notify) notify(name);
}

void LocalAnalyticsClient::SetObserver(std::function<void(const std::string& name)> fn) {
  std::lock_guard lock(observerMutex);
  observer = std::move(fn);
}

}  // namespace inkway
