#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>

#include "platform/analytics/JsonLinesWriter.h"
#include "platform/async/UtcClock.h"
#include "platform/attribution/IAttributionSdk.h"

namespace inkway {

// Appends each tracked record as {"source", "revenue", "currency", "time"} to revenue.jsonl in
// the data folder. Records tracked before a successful Start are dropped, as the service
// would not accept them without an app token.
class LocalAttributionSdk final : public IAttributionSdk {
 public:
  explicit LocalAttributionSdk(const std::filesystem::path& dataDir,
                               UtcClock utcNow = SystemUtcClock());

  // The token must be 12 letters or digits; a bad one is reported (never printed) and leaves
  // the service stopped.
  void Start(const AttributionConfig& config) override;
  void TrackAdRevenue(const AdRevenue& record) override;

  bool Started() const { return started.load(); }
  AttributionEnvironment Environment() const { return environment.load(); }
  // Called with each record after its line is written, on the tracking thread.
  void SetObserver(std::function<void(const AdRevenue&)> observer);

  const std::filesystem::path& FilePath() const { return writer.Path(); }

 private:
  UtcClock clock;
  JsonLinesWriter writer;
  std::atomic<bool> started{false};
  std::atomic<AttributionEnvironment> environment{AttributionEnvironment::Production};
  std::mutex observerMutex;
  std::function<void(const AdRevenue&)> observer;
};

}  // namespace inkway
