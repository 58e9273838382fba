/*
 * Checks the analytics component's event names and its remote-configuration start-up and fetch.
 * Events are read from the analytics observer and the events file, and the configuration work is
 * followed through the log lines it writes. Start-up runs a dependency check first; when that
 * passes, defaults are set and a fetch begins, whose answer arrives some frames later. Tests
 * therefore build the scene, run frames, and discard what start-up recorded before looking at a
 * call of their own.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "game/services_rig.h"
#include "platform/remoteconfig/ConfigInfo.h"

using namespace inkway;
using namespace inkway::game;

namespace {

using Lines = std::vector<std::string>;

class AnalyticsControllerTest : public ::testing::Test {
 protected:
  // Lines of the log that the remote-configuration set-up and fetch write.
  Lines RemoteLogs() {
    // Taking the log empties it, so lines with other prefixes are lost as well. The rfind calls at
    // position 0 test for a prefix, and "Fetch" also matches "Fetching data...".
    Lines out;
    for (auto& line : rig.Take(rig.logs)) {
      if (line.rfind("Remote", 0) == 0 || line.rfind("Fetch", 0) == 0 ||
          line.rfind("Latest", 0) == 0) {
        out.push_back(line);
      }
    }
    return out;
  }
  test::ServicesRig rig;
};

TEST_F(AnalyticsControllerTest, EveryEventNameCarriesItsLevelNumber) {
  struct Case {
    int indexLevel;
    std::function<void(AnalyticsController&)> send;
    const char* name;
  };
  // Names differ in how they use the index. Start, reset, fail, skip and reward-click add one, so
  // 4 gives level 5; win, next and the reward outcome use it unchanged, so 3 gives level 3.
  const std::vector<Case> cases = {
      {0, [](auto& a) { a.LogStartLevel(); }, "start_level1"},
      {3, [](auto& a) { a.LogEndLevel(true); }, "win_level3"},
      {3, [](auto& a) { a.LogNextLevel(); }, "next_level3"},
      {4, [](auto& a) { a.LogClickReset(); }, "reset_level5on_click_reset"},
      {4, [](auto& a) { a.LogEndLevel(false); }, "fail_level5"},
      {4, [](auto& a) { a.LogClickSkip(); }, "skip_level5"},
      {5, [](auto& a) { a.LogReward(true); }, "reward_complete_level_5"},
      {5, [](auto& a) { a.LogReward(false); }, "reward_fail_level_5"},
      {4, [](auto& a) { a.LogClickReward(); }, "reward_click_level_5on_click_reward"},
      {11, [](auto& a) { a.LogStartLevel(); }, "start_level12"},
      {0, [](auto& a) { a.LogEvent("interstitial_impression"); }, "interstitial_impression"},
  };
  rig.Build();
  rig.Frames(1);
  rig.Take(rig.events);
  for (const auto& c : cases) {
    rig.flow.index = c.indexLevel;
    c.send(rig.Analytics());
    EXPECT_EQ(rig.Take(rig.events), Lines{c.name});
  }
  // Each is one line of the events file as well.
  EXPECT_EQ(rig.dir.Lines("data/analytics.jsonl").size(), cases.size());
}

TEST_F(AnalyticsControllerTest, StartSetsDefaultsAndFetchesOnceAfterTheDependencyCheck) {
  rig.Build();
  rig.Seconds(1);
  // The rig's clock stands still while frames run, so the time formatted here equals the time of
  // the fetch.
  EXPECT_EQ(
      RemoteLogs(),
      (Lines{"Remote config ready!", "Fetching data...", "Fetch completed successfully!",
             "Remote data loaded and ready (last fetch time " + FormatUtcIso(rig.utc()) + ")."}));
  EXPECT_TRUE(rig.Take(rig.errors).empty());
  EXPECT_EQ(rig.remote.GetValue("config_test_string").StringValue(), "default local string");
  EXPECT_EQ(rig.remote.GetValue("config_test_int").LongValue(), 1);
  // 45 comes from the remote file the rig writes, so the fetched values are in force, whereas the
  // two test keys above still give their defaults.
  EXPECT_EQ(rig.remote.GetValue("time_reset_countdown_ads").LongValue(), 45) << "activated";
  rig.Analytics().ShowData();
  EXPECT_TRUE(rig.Logged("time_reset_countdown_ads: 45"));

  // A second fetch straight after is refused by the service's throttle.
  rig.Analytics().FetchRemoteConfig();
  // This second moves the scheduler but not the clock that dates the throttle, so its end is
  // exactly 60 s, the file's throttle time, after the current reading.
  rig.Seconds(1);
  EXPECT_EQ(RemoteLogs(),
            (Lines{"Fetching data...", "Fetch encountered an error.",
                   "Fetch throttled until " + FormatUtcIso(rig.utc() + std::chrono::seconds(60))}));
}

TEST_F(AnalyticsControllerTest, FailedDependencyCheckLogsOneErrorAndEventsStillGo) {
  // Set before the build, because the check belongs to the component's start-up.
  rig.platform.SetScriptedStatus(DependencyStatus::UnavailableMissing);
  rig.Build();
  rig.Seconds(1);
  EXPECT_EQ(rig.Take(rig.errors),
            Lines{"Could not resolve all service dependencies: UnavailableMissing"});
  EXPECT_TRUE(RemoteLogs().empty()) << "no set-up, no fetch";
  EXPECT_EQ(rig.remote.GetValue("config_test_string").StringValue(), "") << "no defaults";
  rig.flow.index = 2;
  rig.Analytics().LogStartLevel();
  EXPECT_EQ(rig.Take(rig.events), Lines{"start_level3"});
}

TEST_F(AnalyticsControllerTest, FetchOutcomeIsLoggedByTaskStateThenByTheInformationRecord) {
  struct Case {
    TaskStatus task;
    const char* status;
    Lines logs;
  };
  const std::string throttledUntil =
      "Fetch throttled until " + FormatUtcIso(rig.utc() + std::chrono::seconds(60));
  // Task state and information record are scripted separately, even in combinations that disagree:
  // a completed task with a throttled record logs success and then the throttle. An "invalid"
  // record adds no second line.
  const std::vector<Case> cases = {
      {TaskStatus::Completed, "throttled", {"Fetch completed successfully!", throttledUntil}},
      {TaskStatus::Faulted, "throttled", {"Fetch encountered an error.", throttledUntil}},
      {TaskStatus::Cancelled, "error", {"Fetch canceled.", "Fetch failed for unknown reason"}},
      {TaskStatus::Faulted, "invalid", {"Fetch encountered an error."}},
      {TaskStatus::Completed,
       "pending",
       {"Fetch completed successfully!", "Latest Fetch call still pending."}},
  };
  rig.Build();
  rig.Seconds(1);
  // Called to throw away the lines of the start-up fetch, which would otherwise precede those of
  // the first case.
  RemoteLogs();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    rig.remote.SetScriptedFetch(c.task, *ConfigInfo::FromStatusName(c.status));
    rig.Analytics().FetchDataAsync();
    rig.Seconds(0.5f);
    Lines expected = {"Fetching data..."};
    expected.insert(expected.end(), c.logs.begin(), c.logs.end());
    EXPECT_EQ(RemoteLogs(), expected);
  }
}

TEST_F(AnalyticsControllerTest, FetchTaskFinishesAfterItsOutcomeIsLogged) {
  rig.Build();
  rig.Seconds(1);
  RemoteLogs();
  rig.remote.SetScriptedFetch(TaskStatus::Completed, *ConfigInfo::FromStatusName("success"));
  Task<void> fetch = rig.Analytics().FetchDataAsync();
  ASSERT_TRUE(fetch.Valid());
  // No frame has run since the call, so the scheduler has had no chance to answer.
  EXPECT_FALSE(fetch.IsDone());
  rig.Seconds(0.5f);
  EXPECT_TRUE(fetch.IsCompleted());
  const Lines logs = RemoteLogs();
  // Guards the index below. The three lines are the start, the task's outcome and the information
  // record's line.
  ASSERT_EQ(logs.size(), 3u);
  EXPECT_EQ(logs[1], "Fetch completed successfully!");
}

TEST_F(AnalyticsControllerTest, ASecondAnalyticsComponentRemovesItself) {
  rig.Build();
  AnalyticsController* first = &rig.Analytics();
  rig.scene.CreateObject("AnalyticsController (2)")->AddComponent<AnalyticsController>();
  // The lookup is made after one frame here, while the advert component's counterpart is checked
  // without any.
  rig.Frames(1);
  EXPECT_EQ(rig.scene.Find("AnalyticsController (2)"), nullptr);
  EXPECT_EQ(&rig.Analytics(), first);
  EXPECT_TRUE(first->gameObject()->keepAcrossLoads());
}

}  // namespace
