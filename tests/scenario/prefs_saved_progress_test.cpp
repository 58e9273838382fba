/*
 * Checks what the game stores between starts by giving it saved prefs and a clock, then reading
 * two things back: the pref events written during the run and the prefs in the closing state. The
 * events show how often and when a key was written, the state shows what is left at the end.
 * Several tests use a restart step to get more than one start into a single event list, and tell
 * the starts apart by the level builds between them.
 */
#include "scenario/scenario_harness.h"

namespace inkway::scenario {
namespace {

using SavedProgressTest = ScenarioTest;

// Leaves the value out, so it matches each write to the key whatever was stored.
json Key(const std::string& key) {
  return {{"kind", "pref"}, {"key", key}};
}

// The day key is day and month with two digits each, then the year.
TEST_F(SavedProgressTest, FirstStartEverWritesLevelAllowanceAndDayKeyOnce) {
  struct Case {
    const char* clock;
    const char* dayKey;
  };
  // The second date is the first with day and month swapped, so a key in the wrong order gives
  // 11012025 instead of 01112025 and fails. The third needs a leading zero in both parts and lies
  // one second past midnight.
  for (const Case& c :
       {Case{"2025-01-11T09:30:00", "11012025"}, Case{"2025-11-01T23:59:00", "01112025"},
        Case{"2025-03-01T00:00:01", "01032025"}}) {
    TempDir run;
    const Outcome r =
        scenario::Play(Script({{"clock", c.clock}}, {ReadyAt(0)}), run.Path(), run.Path() / "d");
    ASSERT_EQ(r.code, 0) << r.err;
    // Equality with a list made of its own first element means that exactly one write exists. With
    // no write at all, value() throws and the test fails.
    EXPECT_EQ(r.All(Key("level")), std::vector<json>{r.First(Key("level")).value()});
    EXPECT_EQ(r.First(Key("level")).value()["value"], 0);
    EXPECT_EQ(r.Count(Key("numAdsPerDay")), 1u) << c.clock;
    EXPECT_EQ(r.First(Key("numAdsPerDay")).value()["value"], 3);
    EXPECT_EQ(r.Count(Key(c.dayKey)), 1u) << c.clock;
    EXPECT_EQ(r.First(Key(c.dayKey)).value()["value"], 1);
    EXPECT_EQ(r.Count({{"kind", "log"}, {"text", std::string("Date : ") + c.dayKey}}), 1u);
  }
}

// An earlier run today left one free-coin advert; a restart keeps it, a new day gives three again.
TEST_F(SavedProgressTest, AllowanceKeptTheSameDayAndRestoredOnANewDay) {
  // The saved 11012025 key marks the day as already begun, so the first two starts must write
  // nothing. The clock moves before the second restart, and only then do 3 and the key 12012025
  // get stored.
  const Outcome r =
      Play(Script({{"clock", "2025-01-11T09:30:00"},
                   {"prefs", {{"numAdsPerDay", 1}, {"11012025", 1}, {"level", 0}}}},
                  {ReadyAt(0), json{{"restart", true}}, ReadyAt(0),
                   json{{"clock", "2025-01-12T08:00:00"}}, json{{"restart", true}}, ReadyAt(0)}));
  ASSERT_EQ(r.code, 0) << r.err;
  const auto writes = r.All(Key("numAdsPerDay"));
  ASSERT_EQ(writes.size(), 1u) << "only the new day restores the allowance";
  EXPECT_EQ(writes[0]["value"], 3);
  EXPECT_EQ(r.Count(Key("12012025")), 1u);
  EXPECT_EQ(r.Count(Key("11012025")), 0u);
  // The restore belongs to the third start, after the second level build.
  const auto builds = r.All({{"kind", "level"}, {"built", 0}});
  ASSERT_EQ(builds.size(), 3u);
  // Frame numbers are compared across starts, which needs a frame count that goes on over a
  // restart. builds[1] belongs to the second start.
  EXPECT_GT(writes[0]["frame"], builds[1]["frame"]);
  EXPECT_EQ(r.State()["prefs"]["numAdsPerDay"], 3);
}

TEST_F(SavedProgressTest, SavedLevelBeyondTheListIsClampedAndKept) {
  // Level indexes count from 0 but event names from 1: with 12 files, last is 11 and the event is
  // start_level12.
  const int last = static_cast<int>(LevelFiles().size()) - 1;
  const Outcome r = Play(Script({{"prefs", {{"level", 99}}}}, {ReadyAt(last)}));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.All({{"kind", "level"}}).size(), 1u);
  // The clamp touches only the index in play. No write to the pref is allowed, so the stored 99
  // outlives the run.
  EXPECT_EQ(r.Count(Key("level")), 0u);
  EXPECT_EQ(r.State()["prefs"]["level"], 99);
  EXPECT_EQ(r.State()["indexLevel"], last);
  EXPECT_TRUE(r.First({{"kind", "analytics"}, {"name", "start_level" + std::to_string(last + 1)}}));
  // Each comparison adds 0 or 1, so this counts log lines that contain 99, not how often it
  // appears in them.
  int mentions = 0;
  for (const json& e : r.All({{"kind", "log"}}))
    mentions += e["text"].get<std::string>().find("99") != std::string::npos;
  EXPECT_EQ(mentions, 1) << "one line says the saved level was out of range";
}

// Music and vibration are switched on at every start, whatever was saved.
TEST_F(SavedProgressTest, EveryStartStoresMusicAndVibrationOn) {
  // Both start at 0, so a start that left the saved values alone would be noticed.
  const Outcome r = Play(Script({{"prefs", {{"music", 0}, {"isVibrate", 0}}}},
                                {ReadyAt(0), json{{"restart", true}}, ReadyAt(0)}));
  ASSERT_EQ(r.code, 0) << r.err;
  for (const char* key : {"music", "isVibrate"}) {
    // One "on" write per start, after the build of its level is scheduled.
    const auto on = r.All({{"kind", "pref"}, {"key", key}, {"value", 1}});
    ASSERT_GE(on.size(), 2u) << key;
    const auto builds = r.All({{"kind", "level"}});
    ASSERT_EQ(builds.size(), 2u);
    // The first build is the dividing mark: the earliest write must come before it and the latest
    // after it, so a write made only by the first start's opening frames is not enough.
    EXPECT_LT(on.front()["frame"], builds[0]["frame"]) << key;
    EXPECT_GT(on.back()["frame"], builds[0]["frame"]) << key;
    // Looks at writes of either value, so a later switch to off would fail here.
    EXPECT_EQ(r.All(Key(key)).back()["value"], 1) << key;
    EXPECT_EQ(r.State()["prefs"][key], 1);
  }
}

TEST_F(SavedProgressTest, FirstStartMakesTheFirstCarSelected) {
  const Outcome r = Play(Script(json::object(), {ReadyAt(0)}));
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_TRUE(r.First(Key("car_001")));
  EXPECT_EQ(r.First(Key("car_001")).value()["value"], "selected");
  EXPECT_EQ(r.State()["prefs"]["car_001"], "selected");
}

}  // namespace
}  // namespace inkway::scenario
