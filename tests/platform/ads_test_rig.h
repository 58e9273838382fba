/*
 * Puts a LocalAdsSdk on a game-time scheduler with short fixed delays, so that tests move time
 * with Advance and collect the observer's events with TakeEvents.
 */
#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/AdsConfig.h"
#include "platform/ads/LocalAdsSdk.h"
#include "platform/async/ServiceScheduler.h"

namespace inkway::test {

// A scripted local advertising SDK on a game-time clock, with its observer recorded.
struct AdTestRig {
  static AdsConfig Config() {
    AdsConfig c;
    c.initDelay = 0.1;
    c.openDelay = 0.1;
    c.interstitialCloseDelay = 3.0;
    c.rewardedCountdown = 5.0;
    c.appOpenCloseDelay = 2.0;
    for (auto& f : c.formats) f = {1.0, 0.5, 1500, "USD"};
    c.creatives = {{"Headline", "Body", "#112233"}};
    return c;
  }

  explicit AdTestRig(bool scripted = true) : sdk(scheduler, Config(), scripted) {
    sdk.SetObserver([this](AdFormat format, const std::string& event) {
      std::lock_guard lock(mutex);
      events.push_back(std::string(AdFormatName(format)) + ":" + event);
    });
  }

  void Advance(double seconds, double step = 0.1) {
    // Adding 0.1 ten times gives slightly less than 1.0, so without the 1e-9 margin Advance(1.0)
    // would take an eleventh step. A length that is no multiple of step is rounded up: 0.25 runs
    // three steps.
    for (double t = 0; t < seconds - 1e-9; t += step) scheduler.Advance(step);
  }

  std::vector<std::string> TakeEvents() {
    std::lock_guard lock(mutex);
    auto out = std::move(events);
    // A moved-from vector has no promised content, so it is cleared before the next events arrive.
    events.clear();
    return out;
  }

  // Must stay above sdk, which is constructed with it and has to be destroyed first.
  ServiceScheduler scheduler{SchedulerClock::GameTime};
  LocalAdsSdk sdk;
  std::mutex mutex;
  std::vector<std::string> events;
};

}  // namespace inkway::test
