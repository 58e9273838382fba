/*
 * Runs the whole game against scripted local ad, analytics and network services and checks when
 * adverts appear, what they pause and which events are logged. Each test sets a level index,
 * triggers a game action, lets frames pass and then closes or rewards the advert by script. Events
 * pile up in lists that Take returns and empties, so each check sees what was logged since the
 * last one. Level indexes count from zero, while event names carry numbers counting from one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/services_rig.h"
#include "ui_fixture.h"

using namespace inkway;
using namespace inkway::game;

namespace {

using Lines = std::vector<std::string>;

// Matches whole lines, so a longer event that merely contains the text is not counted.
long Count(const Lines& lines, const std::string& what) {
  return std::count(lines.begin(), lines.end(), what);
}

// The whole game, screens included, on the local services, with the scene's own game flow.
class AdGameTest : public ::testing::Test {
 protected:
  AdGameTest() {
    local.Use(nullptr);
    world.Boot();
    Frames(1);
    world.game()->SetLoadDone(true);
    Seconds(1.5f);
    // Drops what starting up has logged, because later tests compare the complete event list.
    local.Take(local.adEvents);
    local.Take(local.events);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // The services are pumped before each game frame, so that frame can already react to their
      // callbacks.
      local.Pump();
      world.Frames(1);
    }
  }
  // Adding a half rounds to the nearest frame instead of cutting off: 1.5 s gives 90.5, hence 90
  // frames.
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  // Moves on from the level before `index`, as the win panel's continue button does; true when
  // an interstitial was put up, which is then closed and replaced.
  bool MoveOnTo(int index) {
    world.objects.levels->SetIndexLevel(index);
    world.game()->NextLevel(false);
    // Only the advert events are drained here; the analytics events keep adding up across calls.
    const bool shown = Count(local.Take(local.adEvents), "interstitial:show") == 1;
    Seconds(0.5f);
    if (shown) {
      EXPECT_TRUE(local.localAds.ScriptClose());
    }
    Seconds(1);
    return shown;
  }
  void WatchDoubleReward() {
    // An ASSERT that fails leaves only this helper, not the test that called it.
    world.game()->OnClickX2Reward();
    Seconds(0.5f);
    ASSERT_TRUE(local.localAds.ScriptReward());
    Frames(2);
    ASSERT_TRUE(local.localAds.ScriptClose());
    Seconds(1);
  }

  // Declared before the world, so the services are built first and destroyed last.
  test::LocalServices local;
  test::UiWorld world{8};
};

TEST_F(AdGameTest, InterstitialPacingByLevelIndexWithAndWithoutTheDoubleReward) {
  for (int index : {1, 2, 3}) EXPECT_FALSE(MoveOnTo(index)) << index;
  EXPECT_TRUE(MoveOnTo(4));
  EXPECT_TRUE(MoveOnTo(5));
  WatchDoubleReward();
  EXPECT_TRUE(world.game()->watchX2Reward());
  EXPECT_FALSE(MoveOnTo(6)) << "right after a double reward";
  EXPECT_TRUE(MoveOnTo(7)) << "the flag went with the level it was watched on";
  // One impression each for indexes 4, 5 and 7.
  EXPECT_EQ(Count(local.Take(local.events), "interstitial_impression"), 3);

  // The fifth level gets its interstitial even after a double reward.
  world.objects.levels->SetIndexLevel(3);
  WatchDoubleReward();
  EXPECT_TRUE(MoveOnTo(4));
}

TEST_F(AdGameTest, InterstitialPausesDrawingUntilItCloses) {
  world.objects.levels->SetIndexLevel(4);
  world.game()->NextLevel(false);
  Seconds(0.5f);
  EXPECT_TRUE(world.game()->pause());
  EXPECT_TRUE(world.game()->countDowning) << "armed for the close";
  ASSERT_TRUE(local.localAds.ScriptClose());
  Frames(2);
  EXPECT_FALSE(world.game()->pause());
  EXPECT_FALSE(world.game()->countDowning) << "the countdown restart ran";
  EXPECT_TRUE(local.Logged("--------------------------------- cantShowAds : True"));
}

TEST_F(AdGameTest, SkipAdvertPaidAtTheFifthLevelBuildsTheSixth) {
  world.objects.levels->SetIndexLevel(4);
  world.game()->OnClickSkipLevel();
  // Index 4 is the fifth level, and the comparison also fixes the order of the two events.
  EXPECT_EQ(local.Take(local.events),
            (Lines{"reward_click_level_5on_click_reward", "skip_level5"}));
  Seconds(0.5f);
  ASSERT_TRUE(local.localAds.ScriptReward());
  Frames(2);
  EXPECT_EQ(world.objects.levels->indexLevel(), 5);
  const Lines events = local.Take(local.events);
  EXPECT_EQ(Count(events, "reward_complete_level_5"), 1);
  EXPECT_EQ(Count(events, "next_level5"), 0) << "a skip is not a move on";
  ASSERT_TRUE(local.localAds.ScriptClose());
  Seconds(0.5f);
  EXPECT_FALSE(AdManager::instance->Skip);
  EXPECT_FALSE(world.game()->pause());
}

TEST_F(AdGameTest, LevelEventsOfTheGameCarryTheNumberOfTheLevelTheyConcern) {
  world.objects.levels->SetIndexLevel(4);
  world.objects.levels->ResetCurLevel(true);
  // A reset by click also brings an interstitial; the automatic one below logs the failure alone.
  EXPECT_EQ(local.Take(local.events),
            (Lines{"reset_level5on_click_reset", "interstitial_impression", "fail_level5"}));
  Seconds(0.5f);
  ASSERT_TRUE(local.localAds.ScriptClose());
  Seconds(1);
  world.objects.levels->ResetCurLevel(false);
  EXPECT_EQ(local.Take(local.events), Lines{"fail_level5"}) << "an automatic reset";

  world.objects.levels->SetIndexLevel(2);
  world.game()->NextLevel(false);
  // The index is already that of the level moved to, so index 2 logs leaving level 2 and then
  // starting level 3.
  EXPECT_EQ(local.Take(local.events), Lines{"next_level2"});
  Seconds(0.5f);
  EXPECT_EQ(local.Take(local.events), Lines{"start_level3"}) << "once the level is built";
}

TEST_F(AdGameTest, NetworkLossReArmsTheLoadsAndItsReturnReleasesThePause) {
  world.network.SetReachable(false);
  Frames(2);
  EXPECT_TRUE(world.game()->pause());
  EXPECT_FALSE(AdManager::instance->adsLoaded());
  world.network.SetReachable(true);
  Frames(1);
  EXPECT_FALSE(world.game()->pause());
  EXPECT_TRUE(AdManager::instance->adsLoaded());
}

}  // namespace
