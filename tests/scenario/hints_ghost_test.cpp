#include "scenario/scenario_harness.h"

namespace inkway::scenario {
namespace {

using HintsGhostTest = ScenarioTest;

json Opened() {
  return Until({{"kind", "ad"}, {"format", "rewarded"}, {"event", "opened"}}, 2);
}
json Ad(const json& action) {
  return {{"ad", action}};
}
const char* kHintEvent = "reward_hint_level_1";

// The hint advert routes like the other rewards: only a paid reward shows
// the ghost and sends its event, and every way the advert ends releases the
// pause and leaves no flag behind for the next advert.
TEST_F(HintsGhostTest, HintAdvertShowsTheSolutionOnlyWhenItPays) {
  struct Case {
    const char* label;
    std::vector<json> outcome;
    bool hint;
  };
  for (const Case& c : {Case{"reward", {Ad("reward"), Ad("close")}, true},
                        Case{"closed early", {Ad("close")}, false},
                        Case{"failed to show", {Ad({{"failToShow", "no fill"}})}, false}}) {
    // The rewarded advert has loaded a second after the loading screen.
    std::vector<json> steps = {ReadyAt(0), json{{"wait", 1}}, TapOn("btnHint"), Opened()};
    steps.insert(steps.end(), c.outcome.begin(), c.outcome.end());
    // A later skip advert must not bring a stale hint with it.
    steps.push_back(json{{"wait", 3}});
    steps.push_back(TapOn("btnSkip"));
    steps.push_back(Opened());
    steps.push_back(Ad("reward"));
    steps.push_back(Ad("close"));
    steps.push_back(Until({{"kind", "level"}, {"built", 1}}, 2));
    TempDir run;
    const Outcome r = scenario::Play(Script({{"prefs", {{"level", 0}, {"coin", 500}}}}, steps),
                                     run.Path(), run.Path() / "d");
    ASSERT_EQ(r.code, 0) << c.label << ": " << r.err;
    EXPECT_EQ(r.Count({{"kind", "analytics"}, {"name", kHintEvent}}), c.hint ? 1u : 0u) << c.label;
    const size_t shown = r.IndexOf(UiShown("hintGhost", true));
    EXPECT_EQ(shown != std::string::npos, c.hint) << c.label;
    if (c.hint) {
      EXPECT_LT(r.IndexOf({{"kind", "ad"}, {"event", "reward"}}), shown);
      EXPECT_NE(r.IndexOf(UiShown("hintGhost", false), shown), std::string::npos)
          << "the skip left the level, and the hint with it";
    }
    EXPECT_FALSE(r.State()["pause"]) << c.label;
    EXPECT_EQ(r.State()["prefs"]["coin"], 500) << "an advert hint costs no coins";
  }
}

TEST_F(HintsGhostTest, WithoutAnAdvertTheHintCostsCoinsAndStaysUntilTheLevelIsLeft) {
  struct Case {
    int coin;
    bool hint;
  };
  for (const Case& c : {Case{150, true}, Case{99, false}}) {
    TempDir run;
    const Outcome r = scenario::Play(
        Script(
            {{"prefs", {{"level", 0}, {"coin", c.coin}}}, {"ads", {{"rewarded", "fail"}}}},
            {ReadyAt(0), TapOn("btnHint"), TapOn("btnHint"), TapOn("btnReset"), json{{"wait", 1}}}),
        run.Path(), run.Path() / "d");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.Count({{"kind", "ad"}, {"format", "rewarded"}, {"event", "opened"}}), 0u);
    EXPECT_EQ(r.Count(UiShown("hintGhost", true)), c.hint ? 1u : 0u);
    EXPECT_EQ(r.Count(UiShown("hintGhost", false)), 0u) << "a reset keeps the hint";
    // The price from assets/config, paid once however often the button is pressed.
    EXPECT_EQ(r.State()["prefs"]["coin"], c.hint ? c.coin - 100 : c.coin);
    EXPECT_EQ(r.Count({{"kind", "log"}, {"text", "Not enough coins for a hint"}}),
              c.hint ? 0u : 2u);
    EXPECT_EQ(r.Count({{"kind", "analytics"}, {"name", kHintEvent}}), 0u);
  }
}

// A stroke that wins nothing, a reset, and the stroke stays faintly on
// screen until the next one begins.
TEST_F(HintsGhostTest, TheLastAttemptStaysAsAGhostUntilTheNextStrokeBegins) {
  const Outcome r =
      Play(Script({{"prefs", {{"level", 0}}}, {"ads", {{"interstitial", "fail"}}}},
                  {ReadyAt(0), Stroke(json::array({{-1, 1}, {1, 1}})), json{{"wait", 1}},
                   TapOn("btnReset"), json{{"wait", 0.5}}, json{{"press", {-1.4, -0.55}}},
                   json{{"move", {0.5, -0.55}}, {"time", 0.3}}, json{{"release", true}}}));
  ASSERT_EQ(r.code, 0) << r.err;
  const size_t reset = r.IndexOf({{"kind", "analytics"}, {"name", "fail_level1"}});
  const size_t shown = r.IndexOf(UiShown("lastAttemptGhost", true));
  ASSERT_NE(shown, std::string::npos);
  ASSERT_NE(reset, std::string::npos);
  const size_t hidden = r.IndexOf(UiShown("lastAttemptGhost", false), shown);
  ASSERT_NE(hidden, std::string::npos) << "the next stroke clears the ghost";
  EXPECT_GT(r.events[hidden]["frame"].get<int64_t>(), r.events[reset]["frame"].get<int64_t>() + 20)
      << "it stayed while the player had not begun";
}

}  // namespace
}  // namespace inkway::scenario
