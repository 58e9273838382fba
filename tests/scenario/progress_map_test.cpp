#include "scenario/scenario_harness.h"

namespace inkway::scenario {
namespace {

using ProgressMapTest = ScenarioTest;

json Solution(int index) {
  const json sol = LevelFile(LevelFiles().at(index))["solution"];
  return Stroke(sol["points"], sol["speed"]);
}

// Level 1 is a straight gap; these strokes all bridge it (par 2.8 m).
const json kShortBridge = json::array({{-1.4, -0.55}, {1.4, -0.55}});
const json kLongerBridge = json::array({{-1.4, -0.55}, {1.4, -0.55}, {0.6, -0.55}});
const json kLongBridge = json::array({{-1.4, -0.55}, {1.4, -0.55}, {-1.0, -0.55}});

TEST_F(ProgressMapTest, StarsFollowTheInkAndOnlyTheBestIsKept) {
  struct Case {
    json stroke;
    int stars;
  };
  // The second win of each run is worse, or better, than the first.
  for (const auto& [first, second, best] :
       {std::tuple{Case{kLongBridge, 1}, Case{kShortBridge, 3}, 3},
        std::tuple{Case{kLongerBridge, 2}, Case{kLongBridge, 1}, 2}}) {
    TempDir run;
    const Outcome r = scenario::Play(
        Script(
            {{"prefs", {{"level", 0}}}},
            {ReadyAt(0), Stroke(first.stroke), Until(AnalyticsEvent("win_level1")),
             Until({{"kind", "ui"}, {"object", "btnContinue"}, {"active", true}}, 4),
             TapOn("btnContinue"), Until(LevelBuilt(1), 2), TapOn("btnMap"), TapOn("btnMapLevel1"),
             Until(LevelBuilt(0), 2), Stroke(second.stroke), Until(AnalyticsEvent("win_level1"))}),
        run.Path(), run.Path() / "d");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto writes = r.All({{"kind", "pref"}, {"key", "stars1"}});
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.front()["value"], first.stars);
    EXPECT_EQ(r.State()["prefs"]["stars1"], best);
    EXPECT_EQ(writes.size(), best == first.stars ? 1u : 2u) << "an unchanged best is not rewritten";
  }
}

// Replaying level 2 from level 4: "level" stays 3, the win moves on to
// level 3 as a first play would, and the win pays and reports as usual.
TEST_F(ProgressMapTest, ReplayingAnEarlierLevelKeepsTheFurthestLevel) {
  const Outcome r = Play(Script(
      {{"prefs", {{"level", 3}, {"coin", 0}}}},
      {ReadyAt(3), TapOn("btnMap"), TapOn("btnMapLevel2"), Until(LevelBuilt(1), 2), Solution(1),
       Until(AnalyticsEvent("win_level2")), Until(UiShown("btnContinue", true), 4),
       TapOn("btnContinue"), Until(LevelBuilt(2), 2), json{{"restart", true}}, ReadyAt(3)}));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_LT(r.IndexOf(UiShown("levelMap", true)), r.IndexOf(UiShown("levelMap", false)))
      << "the map closes when a level is chosen";
  for (const json& w : r.All({{"kind", "pref"}, {"key", "level"}})) EXPECT_EQ(w["value"], 3);
  EXPECT_EQ(r.State()["prefs"]["level"], 3);
  EXPECT_EQ(r.State()["prefs"]["coin"], 20);
  const auto names = r.Analytics();
  for (const char* e : {"start_level2", "win_level2", "next_level2", "start_level3"})
    EXPECT_NE(std::find(names.begin(), names.end(), e), names.end()) << e;
  EXPECT_EQ(r.Count({{"kind", "ad"}, {"format", "interstitial"}, {"event", "opened"}}), 0u)
      << "moving on to the third level shows no interstitial, replay or not";
  // The restart comes back to the furthest level, with the third one won.
  EXPECT_EQ(r.All({{"kind", "level"}}).back()["built"], 3);
  EXPECT_EQ(r.State()["prefs"]["stars2"], 3);
}

// Moving on from a replayed level is paced by that level's index: none
// into the third level, one into the seventh, as on a first play.
TEST_F(ProgressMapTest, AReplayIsPacedByTheIndexOfTheLevelReplayed) {
  for (const auto& [replayed, interstitials] : {std::pair{1, 0u}, std::pair{5, 1u}}) {
    const std::string n = std::to_string(replayed + 1);
    TempDir run;
    const Outcome r = scenario::Play(
        Script({{"prefs", {{"level", 8}}}},
               {ReadyAt(8), TapOn("btnMap"), TapOn("btnMapLevel" + n),
                Until(LevelBuilt(replayed), 2), Solution(replayed),
                Until(AnalyticsEvent("win_level" + n)), Until(UiShown("btnContinue", true), 4),
                TapOn("btnContinue"), Until(LevelBuilt(replayed + 1), 2), json{{"wait", 0.5}}}),
        run.Path(), run.Path() / "d");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.Count({{"kind", "ad"}, {"format", "interstitial"}, {"event", "opened"}}),
              interstitials)
        << "replaying level " << n;
    EXPECT_TRUE(r.First(AnalyticsEvent("next_level" + n)));
    EXPECT_EQ(r.State()["prefs"]["level"], 8);
  }
}

// Escape over the win panel opens the map, where the level after the one
// just won is open although the player has not moved on yet.
TEST_F(ProgressMapTest, EscapeOverTheWinPanelOpensTheMapWithTheNextLevelOpen) {
  const Outcome r =
      Play(Script({{"prefs", {{"level", 0}}}},
                  {ReadyAt(0), Solution(0), Until(AnalyticsEvent("win_level1")),
                   json{{"key", "escape"}}, TapOn("btnMapLevel2"), Until(LevelBuilt(1), 2)}));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_LT(r.IndexOf(AnalyticsEvent("win_level1")), r.IndexOf(UiShown("levelMap", true)));
  EXPECT_EQ(r.State()["prefs"]["level"], 1) << "the level reached from the map is reached";
  EXPECT_EQ(r.State()["prefs"]["stars1"], 3);
  EXPECT_EQ(r.State()["indexLevel"], 1);
}

TEST_F(ProgressMapTest, LockedLevelsDoNotBuildAndChaptersPage) {
  const int count = static_cast<int>(LevelFiles().size());
  ASSERT_GT(count, 10) << "the shipped levels fill more than one chapter";
  const Outcome r =
      Play(Script({{"prefs", {{"level", 1}, {"stars11", 2}}}},
                  {ReadyAt(1), TapOn("btnMap"), TapOn("btnMapLevel4"), json{{"wait", 0.5}},
                   TapOn("btnChapterNext"), TapOn("btnMapLevel12"), Until(LevelBuilt(11), 2)}));
  ASSERT_EQ(r.code, 0) << r.err;
  // Level 4 is locked; level 12 follows a won level 11.
  EXPECT_EQ(r.All({{"kind", "level"}}).size(), 2u);
  EXPECT_EQ(r.State()["prefs"]["level"], 11) << "a level reached from the map is reached";
}

TEST_F(ProgressMapTest, TheComingSoonPanelAfterTheLastLevelLeadsToTheMap) {
  const int last = static_cast<int>(LevelFiles().size()) - 1;
  const Outcome r = Play(Script(
      {{"prefs", {{"level", last}}}},
      {ReadyAt(last), Solution(last), Until(AnalyticsEvent("win_level" + std::to_string(last + 1))),
       Until(UiShown("btnContinue", true), 4), TapOn("btnContinue"), TapOn("btnMapComingSoon"),
       // The map opens on the last chapter, where the player is.
       TapOn("btnMapLevel" + std::to_string(last + 1)), Until(LevelBuilt(last), 2)}));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_LT(r.IndexOf(UiShown("comingSoon", true)), r.IndexOf(UiShown("levelMap", true)));
  EXPECT_TRUE(r.First(UiShown("comingSoon", false)));
  EXPECT_NE(r.IndexOf(UiShown("winPanelOb", false), r.IndexOf(UiShown("levelMap", true))),
            std::string::npos)
      << "the win panel is gone once a level is chosen";
  EXPECT_EQ(r.State()["prefs"]["level"], last);
  EXPECT_EQ(r.State()["indexLevel"], last);
  EXPECT_EQ(r.Count(AnalyticsEvent("start_level" + std::to_string(last + 1))), 2u);
}

}  // namespace
}  // namespace inkway::scenario
