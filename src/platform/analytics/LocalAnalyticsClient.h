#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>

#include "platform/analytics/IAnalyticsClient.h"
#include "platform/analytics/JsonLinesWriter.h"
#include "platform/async/UtcClock.h"

namespace inkway {

// Records every event as {"name": ..., "time": "<UTC ISO 8601>"} on one line of
// analytics.jsonl in the data folder.
class LocalAnalyticsClient final : public IAnalyticsClient {
 public:
  explicit LocalAnalyticsClient(const std::filesystem::path& dataDir,
                                UtcClock utcNow = SystemUtcClock());

  void LogEvent(const std::string& name) override;

  // Called with each event name after its line is written, on the thread that logged it.
  void SetObserver(std::function<void(const std::string& name)> observer);

  const std::filesystem::path& FilePath() const { return writer.Path(); }

 private:
  UtcClock clock;
  JsonLinesWriter writer;
  std::mutex observerMutex;
  std::function<void(const std::string&)> observer;
};

}  // namespace inkway
