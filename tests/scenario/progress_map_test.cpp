#include "scenario/scenario_harness.h"

namespace inkway::scenario {
namespace {

using ProgressMapTest = ScenarioTest;

json Ui(const std::string& object, bool active) {
  return {{"kind", "ui"}, {"object", object}, {"active", active}};
}
json Event(const std::string& name) {
  return {{"kind", "analytics"}, {"name", name}};
}
json Tap(const std::string& object) {
  return {{"tap", object}};
}
json Built(int index) {
  return {{"kind", "level"}, {"built", index}};
}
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
        Script({{"prefs", {{"level", 0}}}},
               {ReadyAt(0), Stroke(first.stroke), Until(Event("win_level1")),
                Until({{"kind", "ui"}, {"object", "btnContinue"}, {"active", true}}, 4),
                Tap("btnContinue"), Until(Built(1), 2), Tap("btnMap"), Tap("btnMapLevel1"),
                Until(Built(0), 2), Stroke(second.stroke), Until(Event("win_level1"))}),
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
  const Outcome r =
      Play(Script({{"prefs", {{"level", 3}, {"coin", 0}}}},
                  {ReadyAt(3), Tap("btnMap"), Tap("btnMapLevel2"), Until(Built(1), 2), Solution(1),
                   Until(Event("win_level2")), Until(Ui("btnContinue", true), 4),
                   Tap("btnContinue"), Until(Built(2), 2), json{{"restart", true}}, ReadyAt(3)}));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_LT(r.IndexOf(Ui("levelMap", true)), r.IndexOf(Ui("levelMap", false)))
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
        Script(
            {{"prefs", {{"level", 8}}}},
            {ReadyAt(8), Tap("btnMap"), Tap("btnMapLevel" + n), Until(Built(replayed), 2),
             Solution(replayed), Until(Event("win_level" + n)), Until(Ui("btnContinue", true), 4),
             Tap("btnContinue"), Until(Built(replayed + 1), 2), json{{"wait", 0.5}}}),
        run.Path(), run.Path() / "d");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.Count({{"kind", "ad"}, {"format", "interstitial"}, {"event", "opened"}}),
              interstitials)
        << "replaying level " << n;
    EXPECT_TRUE(r.First(Event("next_level" + n)));
    EXPECT_EQ(r.State()["prefs"]["level"], 8);
  }
}

// Escape over the win panel opens the map, where the level after the one
// just won is open although the player has not moved on yet.
TEST_F(ProgressMapTest, EscapeOverTheWinPanelOpensTheMapWithTheNextLevelOpen) {
  const Outcome r =
      Play(Script({{"prefs", {{"level", 0}}}},
                  {ReadyAt(0), Solution(0), Until(Event("win_level1")), json{{"key", "escape"}},
                   Tap("btnMapLevel2"), Until(Built(1), 2)}));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_LT(r.IndexOf(Event("win_level1")), r.IndexOf(Ui("levelMap", true)));
  EXPECT_EQ(r.State()["prefs"]["level"], 1) << "the level reached from the map is reached";
  EXPECT_EQ(r.State()["prefs"]["stars1"], 3);
  EXPECT_EQ(r.State()["indexLevel"], 1);
}

TEST_F(ProgressMapTest, LockedLevelsDoNotBuildAndChaptersPage) {
  const int count = static_cast<int>(LevelFiles().size());
  ASSERT_GT(count, 10) << "the shipped levels fill more than one chapter";
  const Outcome r =
      Play(Script({{"prefs", {{"level", 1}, {"stars11", 2}}}},
                  {ReadyAt(1), Tap("btnMap"), Tap("btnMapLevel4"), json{{"wait", 0.5}},
                   Tap("btnChapterNext"), Tap("btnMapLevel12"), Until(Built(11), 2)}));
  ASSERT_EQ(r.code, 0) << r.err;
  // Level 4 is locked; level 12 follows a won level 11.
  EXPECT_EQ(r.All({{"kind", "level"}}).size(), 2u);
  EXPECT_EQ(r.State()["prefs"]["level"], 11) << "a level reached from the map is reached";
}

TEST_F(ProgressMapTest, TheComingSoonPanelAfterTheLastLevelLeadsToTheMap) {
  const int last = static_cast<int>(LevelFiles().size()) - 1;
  const Outcome r = Play(
      Script({{"prefs", {{"level", last}}}},
             {ReadyAt(last), Solution(last), Until(Event("win_level" + std::to_string(last + 1))),
              Until(Ui("btnContinue", true), 4), Tap("btnContinue"), Tap("btnMapComingSoon"),
              // The map opens on the last chapter, where the player is.
              Tap("btnMapLevel" + std::to_string(last + 1)), Until(Built(last), 2)}));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_LT(r.IndexOf(Ui("comingSoon", true)), r.IndexOf(Ui("levelMap", true)));
  EXPECT_TRUE(r.First(Ui("comingSoon", false)));
  EXPECT_NE(r.IndexOf(Ui("winPanelOb", false), r.IndexOf(Ui("levelMap", true))), std::string::npos)
      << "the win panel is gone once a level is chosen";
  EXPECT_EQ(r.State()["prefs"]["level"], last);
  EXPECT_EQ(r.State()["indexLevel"], last);
  EXPECT_EQ(r.Count(Event("start_level" + std::to_string(last + 1))), 2u);
}

}  // namespace
}  // namespace inkway::scenario
