/*
 * A remote config read from files is driven with game time and UTC moved by hand, so delays and
 * throttling are tested without real waiting. Its calls return tasks that finish while the
 * scheduler advances, and fetched values are served only once activated. The fixture supplies
 * folder, scheduler and clock, and its Fetch helper steps game time until the task ends. Other
 * tests cover scripted outcomes, the dependency check and reading stored values as integers.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>

#include "common/common_temp_dir.h"
#include "platform/async/ServiceScheduler.h"
#include "platform/remoteconfig/LocalRemoteConfig.h"
#include "platform/remoteconfig/LocalServicePlatform.h"

namespace inkway {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

// A game-time scheduler, a movable UTC clock and a remote-values file with a short throttle.
class RemoteConfigTest : public ::testing::Test {
 protected:
  RemoteConfigTest() {
    // The delay runs on game time and the throttle on the UTC clock, so a test can move one
    // without the other.
    dir.Write("assets/remote_config.json", R"({
      "fetchDelay": 0.2, "throttleSeconds": 60,
      "values": {"time_reset_countdown_ads": 45, "config_test_string": "remote"}})");
  }

  Clock::time_point Now() const {
    return Clock::time_point(std::chrono::seconds(utcSeconds.load()));
  }
  std::filesystem::path AssetFile() const { return dir.Path() / "assets/remote_config.json"; }
  std::filesystem::path DataDir() const { return dir.Path() / "data"; }

  // Runs the fetch to the end and returns its task.
  Task<void> Fetch(LocalRemoteConfig& config) {
    auto task = config.FetchAsync(0ms);
    // Twenty steps of 1/60 s give about 0.33 s, enough for the 0.2 s delay. A task that is still
    // running then is returned unfinished, and the caller's check on it fails instead of the loop
    // hanging.
    for (int i = 0; i < 20 && !task.IsDone(); ++i) scheduler.Advance(1.0 / 60.0);
    return task;
  }

  // Declared ahead of the scheduler, so it is destroyed after it and the folder is still there
  // while the scheduler shuts down.
  test::TempDir dir;
  // Atomic because task continuations run on worker threads, where the clock may be read too.
  std::atomic<long long> utcSeconds{1798027200};
  ServiceScheduler scheduler{SchedulerClock::GameTime};
  // Reads utcSeconds at the time of the call, so adding to it also moves the clock of a config
  // that is already built.
  UtcClock utc = [this] { return Now(); };
};

TEST_F(RemoteConfigTest, FetchThenActivateServesRemoteValuesOverDefaults) {
  LocalRemoteConfig config(scheduler, AssetFile(), DataDir(), utc);
  auto defaults =
      config.SetDefaultsAsync({{"config_test_string", std::string("default local string")},
                               {"config_test_int", std::int32_t{1}},
                               {"config_test_float", 1.0},
                               {"config_test_bool", false}});
  // Setting defaults needs no game time, so an advance of zero is enough to finish the task.
  scheduler.Advance(0.0);
  ASSERT_TRUE(defaults.IsCompleted());
  EXPECT_EQ(config.GetValue("config_test_string").StringValue(), "default local string");
  EXPECT_EQ(config.GetValue("config_test_int").LongValue(), 1);
  EXPECT_EQ(config.GetValue("time_reset_countdown_ads").LongValue(), 0) << "absent reads as 0";
  EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Pending);

  // Written on a worker and read by the test thread, hence atomic.
  std::atomic<bool> continuationOnWorker{false};
  auto fetch = config.FetchAsync(0ms);
  auto after = fetch.ContinueWith([&](const Task<void>& t) {
    continuationOnWorker = t.Pool()->IsWorkerThread();
    return config.Info().lastFetchStatus;
  });
  // Two advances of 0.1 s make up the 0.2 s delay, so the task must be unfinished after the first
  // and done after the second.
  scheduler.Advance(0.1);
  EXPECT_FALSE(fetch.IsDone()) << "the fetch takes its delay";
  EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Pending);
  scheduler.Advance(0.1);
  ASSERT_TRUE(after.IsDone()) << "continuations finish inside the same Advance";
  EXPECT_TRUE(fetch.IsCompleted());
  EXPECT_EQ(after.Result(), LastFetchStatus::Success);
  EXPECT_TRUE(continuationOnWorker);
  // UTC has not moved during the test, so the fetch time can be compared exactly.
  EXPECT_EQ(config.Info().fetchTime, Now());
  EXPECT_EQ(config.GetValue("time_reset_countdown_ads").LongValue(), 0) << "not yet activated";

  // Activation is what replaces the served values: the countdown goes from 0 to 45 and the string
  // from its default to "remote".
  auto activated = config.ActivateAsync();
  scheduler.Advance(0.0);
  EXPECT_TRUE(activated.Result());
  EXPECT_EQ(config.GetValue("time_reset_countdown_ads").LongValue(), 45);
  EXPECT_EQ(config.GetValue("config_test_string").StringValue(), "remote");
  // The remote file has no such key, so the default must survive activation.
  EXPECT_EQ(config.GetValue("config_test_bool").Source(), ConfigValueSource::Default);
}

TEST_F(RemoteConfigTest, FetchTooSoonIsThrottledUntilTheIntervalHasPassed) {
  LocalRemoteConfig config(scheduler, AssetFile(), DataDir(), utc);
  const auto first = Now();
  ASSERT_TRUE(Fetch(config).IsCompleted());

  // Only 30 of the 60 s have passed since the good fetch, so this one is refused.
  utcSeconds += 30;
  auto throttled = Fetch(config);
  EXPECT_TRUE(throttled.IsFaulted());
  auto info = config.Info();
  EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure);
  EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::Throttled);
  // The wait is counted from the last good fetch, not from the refused attempt.
  EXPECT_EQ(info.throttledEndTime, first + 60s);
  EXPECT_EQ(info.fetchTime, first) << "the last good fetch is still known";

  // Now 61 s after the first fetch but only 31 s after the refused one, so this succeeds only if a
  // refusal does not restart the wait.
  utcSeconds += 31;
  EXPECT_TRUE(Fetch(config).IsCompleted());
  EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Success);
}

TEST_F(RemoteConfigTest, DataFolderFilePatchesValuesAndABadOneFailsTheFetchOnly) {
  LocalRemoteConfig config(scheduler, AssetFile(), DataDir(), utc);
  // Names a single key, so the string below must still come from the asset file.
  dir.Write("data/remote_config.json", R"({"values": {"time_reset_countdown_ads": 90}})");
  ASSERT_TRUE(Fetch(config).IsCompleted());
  config.ActivateAsync();
  scheduler.Advance(0.0);
  EXPECT_EQ(config.GetValue("time_reset_countdown_ads").LongValue(), 90);
  EXPECT_EQ(config.GetValue("config_test_string").StringValue(), "remote");

  // Moves past the 60 s throttle, so that the failure can only come from the broken JSON.
  utcSeconds += 120;
  dir.Write("data/remote_config.json", "{\"values\": {\"time_reset_countdown_ads\": }}");
  auto failed = Fetch(config);
  ASSERT_TRUE(failed.IsFaulted());
  EXPECT_NE(failed.ErrorMessage().find("remote_config.json: invalid JSON at line 1"),
            std::string::npos)
      << failed.ErrorMessage();
  EXPECT_EQ(config.Info().lastFetchFailureReason, FetchFailureReason::Error);
  EXPECT_EQ(config.GetValue("time_reset_countdown_ads").LongValue(), 90) << "values kept";
}

TEST_F(RemoteConfigTest, ScriptedFetchEndsAsTold) {
  // How the task ends and what the info reports are scripted separately: in the first case the
  // task completes although the fetch counts as a failure.
  const struct {
    TaskStatus task;
    const char* status;
    LastFetchStatus expected;
  } cases[] = {
      {TaskStatus::Completed, "throttled", LastFetchStatus::Failure},
      {TaskStatus::Faulted, "error", LastFetchStatus::Failure},
      {TaskStatus::Cancelled, "pending", LastFetchStatus::Pending},
      {TaskStatus::Completed, "success", LastFetchStatus::Success},
  };
  for (const auto& c : cases) {
    LocalRemoteConfig config(scheduler, AssetFile(), DataDir(), utc);
    config.SetScriptedFetch(c.task, *ConfigInfo::FromStatusName(c.status));
    // Differs from the 45 in the asset file, so reading 7 later shows that the scripted values
    // were used.
    config.SetScriptedValues({{"time_reset_countdown_ads", 7}});
    auto task = Fetch(config);
    EXPECT_EQ(task.Status(), c.task) << c.status;
    const auto info = config.Info();
    EXPECT_EQ(info.lastFetchStatus, c.expected) << c.status;
    if (std::string(c.status) == "throttled") {
      EXPECT_EQ(info.throttledEndTime, Now() + 60s);
    }
    if (std::string(c.status) == "success") {
      config.ActivateAsync();
      scheduler.Advance(0.0);
      EXPECT_EQ(config.GetValue("time_reset_countdown_ads").LongValue(), 7);
    }
  }
  // A misspelt name yields no value, so it cannot pass for a real status.
  EXPECT_FALSE(ConfigInfo::FromStatusName("sucess").has_value());
}

TEST_F(RemoteConfigTest, DependencyCheckLooksAtTheFilesOrYieldsTheScriptedStatus) {
  LocalServicePlatform platform(scheduler, DataDir(), AssetFile());
  LocalServicePlatform missing(scheduler, DataDir(), dir.Path() / "nowhere.json");
  auto ok = platform.CheckAndFixDependenciesAsync();
  auto notThere = missing.CheckAndFixDependenciesAsync();
  // Set after the first check was started, which must still answer from the files.
  platform.SetScriptedStatus(DependencyStatus::UnavailableOther);
  auto scripted = platform.CheckAndFixDependenciesAsync();
  // One advance finishes all three checks.
  scheduler.Advance(0.2);
  EXPECT_EQ(ok.Result(), DependencyStatus::Available);
  EXPECT_EQ(notThere.Result(), DependencyStatus::UnavailableMissing);
  EXPECT_EQ(scripted.Result(), DependencyStatus::UnavailableOther);
  EXPECT_EQ(DependencyStatusName(scripted.Result()), "UnavailableOther");
  // Names are accepted with a small first letter, unlike the form DependencyStatusName returns.
  EXPECT_EQ(ParseDependencyStatus("available"), DependencyStatus::Available);
  EXPECT_EQ(ParseDependencyStatus("unavailablePermission"),
            DependencyStatus::UnavailablePermission);
  EXPECT_FALSE(ParseDependencyStatus("fine").has_value());
}

TEST(RemoteConfigValueTest, LongValueReadsEveryKindOfValue) {
  // Fractions are cut off, so 2.9 gives 2. Text counts only if the whole of it is a number: "120"
  // gives 120, but "12 apples" gives 0, not 12. 1e300 does not fit in 64 bits and also gives 0.
  const struct {
    nlohmann::json value;
    std::int64_t expected;
  } cases[] = {{60, 60},         {-3, -3}, {2.9, 2},     {true, 1}, {"120", 120},
               {"12 apples", 0}, {"", 0},  {nullptr, 0}, {1e300, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(ConfigValue(c.value, ConfigValueSource::Remote).LongValue(), c.expected)
        << c.value.dump();
  }
  EXPECT_EQ(ConfigValue().LongValue(), 0);
}

}  // namespace
}  // namespace inkway
