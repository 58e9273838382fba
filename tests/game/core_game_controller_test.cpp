/*
 * Runs the game controller through whole sessions: starting, winning, moving on and paying coins.
 * GameWorld is given a list of levels, Boot starts a session, and the tests then read saved values
 * from Prefs, reported events from the analytics and lines from the log. A win moves the level
 * index on in memory, while the saved level changes only with NextLevel. Most flow tests share one
 * flat level that a single stroke wins.
 */
#include "common/common_log_capture.h"
#include "game/common/SavedCoins.h"
#include "game/core_game_world.h"

using namespace inkway;
using namespace inkway::test;
using namespace inkway::game;

namespace {

// One car on flat ground with its finish a short drive away. The stroke that
// starts it is drawn beyond the finish, so it cannot land on the car.
const char* kFlat = R"({"cars": {"red": {"position": [-2.5, -1]}}, "objects": [
  {"kind": "ground", "position": [0, -1.5], "shape": {"box": [7.2, 1]}},
  {"kind": "ground", "position": [3.75, 0], "shape": {"box": [0.3, 14]}},
  {"kind": "finish", "color": "red", "position": [1.5, -0.4]}],
  "solution": {"points": [[2, 3], [2.7, 3.1], [3.4, 3]]}})";

// Counts the lines equal to the whole text, at any level, so a test can tell a message logged once
// from one that is repeated.
int Count(const std::vector<std::pair<LogLevel, std::string>>& lines, const std::string& text) {
  int n = 0;
  for (auto& [level, line] : lines) n += line == text;
  return n;
}

void Win(GameWorld& w) {
  // The same three points as the level's solution.
  w.Stroke({{2, 3}, {2.7f, 3.1f}, {3.4f, 3}});
  // Steps in tenths of a second and stops at the finish, with a limit of 100 steps, or 10 s of
  // game time.
  for (int i = 0; i < 100 && !w.game()->finish(); ++i) w.Seconds(0.1f);
  // A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_TRUE(w.game()->finish());
}

}  // namespace

TEST(DayKey, DayAndMonthAlwaysHaveTwoDigits) {
  // Without the padding, 11 January and 1 November would both give "1112025".
  EXPECT_EQ(GameController::DayKey(11, 1, 2025), "11012025");
  EXPECT_EQ(GameController::DayKey(1, 11, 2025), "01112025");
  EXPECT_EQ(GameController::DayKey(1, 3, 2025), "01032025");
  EXPECT_EQ(GameController::DayKey(17, 12, 2024), "17122024");
}

TEST(GameControllerStart, FirstStartWritesLevelAllowanceAndDayKeyOnce) {
  LogCapture logs;
  GameWorld w({LevelFromJson(kFlat)});
  w.Boot();
  w.Frames(2);
  EXPECT_EQ(Prefs::GetInt("level", -1), 0);
  EXPECT_EQ(Prefs::GetInt("numAdsPerDay", -1), 3);
  // The day key is itself the name of a saved value, and 1 marks the day as seen.
  EXPECT_EQ(Prefs::GetInt("11012025", -1), 1);
  EXPECT_EQ(Count(logs.Lines(), "Date : 11012025"), 1);
}

TEST(GameControllerStart, SameDayKeepsTheAllowanceANewDayRestoresIt) {
  GameWorld w({LevelFromJson(kFlat)});
  w.Boot();
  // Stands for an allowance used up during the day; the second Boot on the same date must not
  // restore it.
  Prefs::SetInt("numAdsPerDay", 0);
  w.Boot();
  EXPECT_EQ(Prefs::GetInt("numAdsPerDay", -1), 0);
  EXPECT_EQ(w.game()->numWatchAds(), 0);
  // 1 November shared its key with 11 January before the key had two-digit
  // days and months; now it is a new day like any other.
  w.clock.SetLocal({2025, 11, 1, 8, 0, 0});
  w.Boot();
  EXPECT_EQ(Prefs::GetInt("numAdsPerDay", -1), 3);
  EXPECT_EQ(Prefs::GetInt("01112025", -1), 1);
}

TEST(GameControllerFlow, WinPaysTheRewardAndReportsIt) {
  GameWorld w({LevelFromJson(kFlat), LevelFromJson(kFlat)});
  w.Boot();
  w.Seconds(0.5);
  EXPECT_TRUE(w.analytics.Saw("start_level1"));
  Win(w);
  EXPECT_EQ(Prefs::GetInt("coin", 0), w.game()->coinReward());
  // The index counts from 0 and the event names from 1: after winning level 1 the index is 1, and
  // the next level reports itself as start_level2.
  EXPECT_EQ(w.levels()->indexLevel(), 1);
  EXPECT_EQ(Prefs::GetInt("level", -1), 0) << "saved only when moving on";
  EXPECT_TRUE(w.analytics.Saw("win_level1"));
  w.game()->NextLevel(false);
  EXPECT_EQ(Prefs::GetInt("level", -1), 1);
  EXPECT_TRUE(w.analytics.Saw("next_level1"));
  w.Seconds(0.3f);
  EXPECT_TRUE(w.analytics.Saw("start_level2"));
  EXPECT_FALSE(w.game()->finish());
}

TEST(GameControllerFlow, WinningTheLastLevelShowsComingSoonAndKeepsLevel) {
  LogCapture logs;
  GameWorld w({LevelFromJson(kFlat)});
  w.Boot();
  w.Seconds(0.5);
  Win(w);
  w.game()->NextLevel(false);
  EXPECT_EQ(Count(logs.Lines(), "Over level"), 1);
  // There is no second level to move to, so the saved level stays at 0 and the notice is shown
  // instead.
  EXPECT_TRUE(w.ui->comingSoon->activeSelf());
  EXPECT_EQ(Prefs::GetInt("level", -1), 0);
}

TEST(GameControllerFlow, ASavedLevelPastTheListIsClampedAndKept) {
  LogCapture logs;
  GameWorld w({LevelFromJson(kFlat), LevelFromJson(kFlat)});
  Prefs::SetInt("level", 7);
  w.Boot();
  w.Seconds(0.5);
  // With two levels the highest index is 1, so a saved 7 plays index 1. The stored 7 is not
  // overwritten.
  EXPECT_EQ(w.levels()->indexLevel(), 1);
  ASSERT_NE(w.level(), nullptr) << "the last level is built";
  EXPECT_TRUE(w.analytics.Saw("start_level2"));
  EXPECT_EQ(Prefs::GetInt("level", -1), 7) << "a longer list later plays it again";
  EXPECT_EQ(Count(logs.Lines(), "Saved level 7 is not in the level list; playing level 2"), 1);
}

TEST(GameControllerFlow, AfterMovingOnTheContactGateIsOpenFromTheStart) {
  GameWorld w({LevelFromJson(kFlat), LevelFromJson(kFlat)});
  w.Boot();
  w.Seconds(0.5);
  Win(w);
  w.game()->NextLevel(false);
  w.Seconds(0.3f);
  // Already true although nothing has been drawn in this level, as played() shows.
  EXPECT_TRUE(w.draw()->drawed) << "only a level reset closes it";
  EXPECT_FALSE(w.game()->played());
  w.levels()->ResetCurLevel(false);
  EXPECT_FALSE(w.draw()->drawed);
}

TEST(GameControllerCoins, ABalanceAtTheTopOfTheRangeStaysThereOnAWin) {
  GameWorld w({LevelFromJson(kFlat)});
  w.Boot();
  w.Frames(2);
  // Leaves room for 5 more coins. The reward has to stop at INT32_MAX, because a plain signed sum
  // beyond it would overflow.
  Prefs::SetInt("coin", INT32_MAX - 5);
  Win(w);
  EXPECT_EQ(Prefs::GetInt("coin", 0), INT32_MAX);
  // Taking coins away from the top works as usual: the limit holds back only what would go past
  // it.
  w.game()->PlusCoin(-10);
  EXPECT_EQ(Prefs::GetInt("coin", 0), INT32_MAX - 10);
}

TEST(GameControllerCoins, ABalanceBelowZeroInTheStoreReadsAsZero) {
  GameWorld w({LevelFromJson(kFlat)});
  Prefs::SetInt("coin", -500);
  w.Boot();
  w.Frames(2);
  EXPECT_EQ(SavedCoins(), 0);
  Win(w);
  // Paid onto the stored -500, the balance would come out 500 lower than the reward.
  EXPECT_EQ(Prefs::GetInt("coin", 0), w.game()->coinReward()) << "the reward is paid onto 0";
}
