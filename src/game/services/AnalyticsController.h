#pragma once

#include <string>

#include "engine/scene/Object.h"
#include "game/common/Singleton.h"
#include "platform/async/Task.h"
#include "platform/remoteconfig/DependencyStatus.h"

namespace inkway {
class IRemoteConfig;
class IServicePlatform;
}  // namespace inkway

namespace inkway::game {

struct GameServices;

// The game's one point of contact with the analytics service (level and advert events, the
// level number written into each name, never a parameter) and with remote configuration,
// fetched once at start after the dependency check. Reached through `instance`.
//
// The dependency check's continuation, the remote-configuration set-up and the fetch handler
// run on a worker thread: they touch only the two service clients and the log.
class AnalyticsController : public Singleton<AnalyticsController> {
 public:
  const char* TypeName() const override { return "AnalyticsController"; }

  // The same registry slot as the single-instance one of this type: one path, two names.
  static inline RegistrySlot<AnalyticsController> instance;
  DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;

  void OnCreated() override;
  void Start() override;

  void LogEvent(const std::string& name);
  void FetchRemoteConfig();
  void ShowData();
  // Invalid when no remote-configuration client is wired.
  Task<void> FetchDataAsync();
  void LogStartLevel();
  void LogEndLevel(bool win);
  void LogNextLevel();
  void LogClickSkip();
  void LogClickReset();
  void LogReward(bool complete);
  void LogClickReward();
  // A hint advert paid out, on the level in play.
  void LogRewardHint();

 private:
  // Worker-thread side: the component itself may be gone by the time these run.
  static void InitializeRemoteConfig(IRemoteConfig& remoteConfig);
  static Task<void> FetchDataAsync(IRemoteConfig& remoteConfig);
  static void FetchComplete(IRemoteConfig& remoteConfig, const Task<void>& fetchTask);

  // The level manager's index at the moment of the call.
  int IndexLevel() const;
  const GameServices& Services() const;
};

}  // namespace inkway::game
