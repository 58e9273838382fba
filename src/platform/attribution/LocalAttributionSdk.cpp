/*
 * Checks the app token at start, then appends one line for each revenue record, stamped with the
 * UTC time of the injected clock. Nothing is written until a Start has succeeded, and the observer
 * hears of a record only after its line went to the writer.
 */
#include "platform/attribution/LocalAttributionSdk.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/log/Log.h"

namespace inkway {

namespace {

bool ValidToken(const std::string& token) {
  // The lambda takes unsigned char because std::isalnum is undefined for negative char values.
  return token.size() == 12 && std::all_of(token.begin(), token.end(),
                                           [](unsigned char c) { return std::isalnum(c) != 0; });
}

}  // namespace

LocalAttributionSdk::LocalAttributionSdk(const std::filesystem::path& dataDir, UtcClock utcNow)
    : clock(std::move(utcNow)), writer(dataDir / "revenue.jsonl") {}

void LocalAttributionSdk::Start(const AttributionConfig& config) {
  if (!ValidToken(config.appToken)) {
    Log::Error("Attribution: the app token in the settings is not 12 letters or digits");
    return;
  }
  // Stored before started, so a thread that sees the service started does not read the default
  // environment by mistake.
  environment = config.environment;
  started = true;
  Log::Info(config.environment == AttributionEnvironment::Production
                ? "Attribution: started (production)"
                : "Attribution: started (sandbox)");
}

void LocalAttributionSdk::TrackAdRevenue(const AdRevenue& record) {
  if (!started) {
    Log::Error("Attribution: revenue dropped, the service was not started");
    return;
  }
  // JSON has no number for NaN or infinity.
  if (!std::isfinite(record.revenue)) {
    Log::Error("Attribution: revenue dropped, the amount is not a number");
    return;
  }
  writer.Append({{"source", record.source},
                 {"revenue", record.revenue},
                 {"currency", record.currency},
                 {"time", FormatUtcIso(clock())}});
  // Copied under the lock but called outside it, so an observer may call SetObserver without
  // deadlocking.
  std::function<void(const AdRevenue&)> notify;
  {
    std::lock_guard lock(observerMutex);
    notify = observer;
  }
  if (notify) notify(record);
}

void LocalAttributionSdk::SetObserver(std::function<void(const AdRevenue&)> fn) {
  std::lock_guard lock(observerMutex);
  observer = std::move(fn);
}

}  // namespace inkway
