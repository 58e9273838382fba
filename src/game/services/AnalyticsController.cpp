/*
 * Sends level events, named after the current level index, to the analytics client, and brings up
 * remote configuration in a chain. Start checks the service dependencies; the continuation then
 * sets defaults and starts a fetch, and FetchComplete activates the values if the service reports
 * success. The chain's steps are static and hold client pointers instead of the component, so the
 * clients must outlive any pending task. Clients are looked up at each call from the main-thread
 * side, and a null one makes the call do nothing.
 */
#include "game/services/AnalyticsController.h"

#include <chrono>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/common/GameServices.h"
#include "game/common/IGameFlow.h"
#include "game/common/Registry.h"
#include "platform/analytics/IAnalyticsClient.h"
#include "platform/async/UtcClock.h"
#include "platform/remoteconfig/IRemoteConfig.h"
#include "platform/remoteconfig/IServicePlatform.h"

namespace inkway::game {

namespace {
std::string N(int n) {
  return std::to_string(n);
}
}  // namespace

const GameServices& AnalyticsController::Services() const {
  return Registry::Current().services;
}

// The first component created claims the slot and survives scene loads. A later one destroys its
// whole game object, so anything else attached to that object goes too.
void AnalyticsController::OnCreated() {
  if (!instance) {
    gameObject()->SetKeepAcrossLoads(true);
    instance = this;
  } else if (instance.Get() != this) {
    scene()->Destroy(gameObject());
  }
}

void AnalyticsController::Start() {
  const GameServices& services = Services();
  IServicePlatform* platform = services.servicePlatform;
  IRemoteConfig* remoteConfig = services.remoteConfig;
  if (!platform) return;
  platform->CheckAndFixDependenciesAsync().ContinueWith(
      [platform, remoteConfig](const Task<DependencyStatus>& check) {
        // A check that could not finish at all counts as one that found something missing.
        const DependencyStatus status =
            check.IsCompleted() ? check.Result() : DependencyStatus::UnavailableOther;
        if (status != DependencyStatus::Available) {
          Log::Error("Could not resolve all service dependencies: " +
                     std::string(DependencyStatusName(status)));
          // Stopping here leaves remote configuration without defaults and without a fetch.
          return;
        }
        // The returned instance is dropped; the call comes before the first use of the remote
        // configuration client.
        platform->DefaultInstance();
        if (remoteConfig) InitializeRemoteConfig(*remoteConfig);
      });
}

void AnalyticsController::InitializeRemoteConfig(IRemoteConfig& remoteConfig) {
  const IRemoteConfig::Defaults defaults = {
      {"config_test_string", std::string("default local string")},
      {"config_test_int", std::int32_t{1}},
      {"config_test_float", 1.0},
      {"config_test_bool", false},
  };
  remoteConfig.SetDefaultsAsync(defaults);
  Log::Info("Remote config ready!");
  FetchDataAsync(remoteConfig);
}

// Starts a fetch and lets its task go, so the outcome shows only in the log and in the activated
// values.
void AnalyticsController::FetchRemoteConfig() {
  FetchDataAsync();
}

Task<void> AnalyticsController::FetchDataAsync() {
  IRemoteConfig* remoteConfig = Services().remoteConfig;
  if (!remoteConfig) return {};
  return FetchDataAsync(*remoteConfig);
}

Task<void> AnalyticsController::FetchDataAsync(IRemoteConfig& remoteConfig) {
  Log::Info("Fetching data...");
  // A zero cache expiry asks the service every time; its own throttling still applies.
  return remoteConfig.FetchAsync(std::chrono::milliseconds(0))
      .ContinueWith([config = &remoteConfig](const Task<void>& fetchTask) {
        // The caller receives the continuation's task, not the bare fetch, so waiting on it covers
        // the handling below as well.
        FetchComplete(*config, fetchTask);
      });
}

// The task's state is only logged. What happens next depends on the status the client itself
// reports, so a cancelled or faulted task still goes on to the switch.
void AnalyticsController::FetchComplete(IRemoteConfig& remoteConfig, const Task<void>& fetchTask) {
  if (fetchTask.IsCancelled()) {
    Log::Info("Fetch canceled.");
  } else if (fetchTask.IsFaulted()) {
    Log::Info("Fetch encountered an error.");
  } else if (fetchTask.IsCompleted()) {
    Log::Info("Fetch completed successfully!");
  }
  const ConfigInfo info = remoteConfig.Info();
  switch (info.lastFetchStatus) {
    case LastFetchStatus::Success:
      // Activation is requested on this status alone; after a failed or pending fetch the values
      // in use are left as they are.
      remoteConfig.ActivateAsync();
      Log::Info("Remote data loaded and ready (last fetch time " + FormatUtcIso(info.fetchTime) +
                ").");
      break;
    case LastFetchStatus::Failure:
      switch (info.lastFetchFailureReason) {
        case FetchFailureReason::Throttled:
          Log::Info("Fetch throttled until " + FormatUtcIso(info.throttledEndTime));
          break;
        case FetchFailureReason::Error:
          Log::Info("Fetch failed for unknown reason");
          break;
        case FetchFailureReason::Invalid:
          break;
      }
      break;
    case LastFetchStatus::Pending:
      Log::Info("Latest Fetch call still pending.");
      break;
  }
}

void AnalyticsController::ShowData() {
  IRemoteConfig* remoteConfig = Services().remoteConfig;
  if (!remoteConfig) return;
  Log::Info("time_reset_countdown_ads: " +
            std::to_string(remoteConfig->GetValue("time_reset_countdown_ads").LongValue()));
}

void AnalyticsController::LogEvent(const std::string& name) {
  if (IAnalyticsClient* analytics = Services().analytics) analytics->LogEvent(name);
}

// Read afresh for each event, so the number logged depends on whether the caller has already
// changed the level.
int AnalyticsController::IndexLevel() const {
  return Services().Flow().indexLevel();
}

void AnalyticsController::LogStartLevel() {
  LogEvent("start_level" + N(IndexLevel() + 1));
}

void AnalyticsController::LogEndLevel(bool win) {
  // A win uses the index without adding one, so it matches the start event only after the index
  // has moved on: a start at index 4 logs start_level5, and a win logged at index 5 gives
  // win_level5. A loss at index 4 gives fail_level5.
  LogEvent(win ? "win_level" + N(IndexLevel()) : "fail_level" + N(IndexLevel() + 1));
}

void AnalyticsController::LogNextLevel() {
  LogEvent("next_level" + N(IndexLevel()));
}

void AnalyticsController::LogClickSkip() {
  LogEvent("skip_level" + N(IndexLevel() + 1));
}

void AnalyticsController::LogClickReset() {
  // The suffix follows the number with no separator: index 4 gives reset_level5on_click_reset.
  LogEvent("reset_level" + N(IndexLevel() + 1) + "on_click_reset");
}

void AnalyticsController::LogReward(bool complete) {
  // The parentheses choose the prefix first; without them the number would be appended to the
  // failure name only.
  LogEvent((complete ? "reward_complete_level_" : "reward_fail_level_") + N(IndexLevel()));
}

void AnalyticsController::LogRewardHint() {
  LogEvent("reward_hint_level_" + N(IndexLevel() + 1));
}

void AnalyticsController::LogClickReward() {
  LogEvent("reward_click_level_" + N(IndexLevel() + 1) + "on_click_reward");
}

}  // namespace inkway::game
