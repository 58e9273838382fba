/*
 * Whole game sessions are played from scripts of taps, strokes, waits and advert outcomes, and the
 * events they record are then checked. The small helpers build either an event pattern or a script
 * step, and the scripts are put together from these. Play returns an outcome holding the exit
 * code, the events in order and the final state; the code is checked first, since the events of a
 * failed run prove nothing. Between them the tests cover when adverts appear, what they pay, and
 * which analytics and log lines go out.
 */
#include "scenario/scenario_harness.h"

namespace inkway::scenario {
namespace {

using AdsTest = ScenarioTest;

// Builds a pattern, which matches on the fields it names; an event may carry others, such as a
// value or frame number.
json Ui(const std::string& object, bool active) {
  return {{"kind", "ui"}, {"object", object}, {"active", active}};
}
json Event(const std::string& name) {
  return {{"kind", "analytics"}, {"name", name}};
}
json Ad(const std::string& format, const std::string& event) {
  return {{"kind", "ad"}, {"format", format}, {"event", event}};
}
// A script step rather than an event pattern: it makes the tap happen.
json Tap(const std::string& object) {
  return {{"tap", object}};
}

// Plays the solution stored in the level file. The index counts from 0 while event names count
// from 1, so index 3 waits for win_level4. The result is an array of steps, which a script accepts
// as one entry among single steps.
json SolveLevel(int index) {
  const json sol = LevelFile(LevelFiles().at(index))["solution"];
  json steps = ReadyAt(index);
  steps.push_back(Stroke(sol["points"], sol["speed"]));
  steps.push_back(Until(Event("win_level" + std::to_string(index + 1)), 30));
  return steps;
}

// The app-open advert loads at 09:30:01 on the script's clock; focus comes
// back after the loading screen's load-all pause is over.
TEST_F(AdsTest, AppOpenAdvertShownOnFocusWhileYoungerThanFourHours) {
  struct Case {
    const char* now;
    const char* hours;
    bool shown;
  };
  // Loaded at 09:30:01, the advert is 3 h 54 min old at 13:24:01, which is 3.9 hours. At 13:30:01
  // it is exactly 4 hours old and already too old, so the limit itself is excluded.
  for (const Case& c : {Case{"2025-01-11T13:24:01", "TotalHours : 3.9", true},
                        Case{"2025-01-11T13:30:01", "TotalHours : 4", false}}) {
    // A folder of its own for each run, so nothing one case leaves there reaches the next.
    TempDir run;
    // The clock jumps while focus is away, so the advert's age is judged by the new time when
    // focus returns.
    const Outcome r = scenario::Play(
        Script({{"clock", "2025-01-11T09:30:00"}},
               {ReadyAt(0), json{{"wait", 1.5}}, json{{"focus", false}}, json{{"clock", c.now}},
                json{{"focus", true}}, json{{"frames", 30}}}),
        run.Path(), run.Path() / "d");
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.Count(Ad("appOpen", "loaded")), 1u);
    EXPECT_TRUE(r.First({{"kind", "log"}, {"text", c.hours}})) << c.now;
    EXPECT_EQ(r.Count(Ad("appOpen", "show")), c.shown ? 1u : 0u) << c.now;
    EXPECT_EQ(r.Count(Ad("appOpen", "opened")), c.shown ? 1u : 0u) << c.now;
    EXPECT_EQ(r.Count(Ad("appOpen", "load")), 1u) << "an old advert is kept, not reloaded";
  }
}

TEST_F(AdsTest, MovingToTheFifthLevelShowsAnInterstitialThatPausesDrawing) {
  // Index 3 is the fourth level, so pressing continue after winning it moves to the fifth.
  const Outcome r =
      Play(Script({{"prefs", {{"level", 3}}}},
                  {SolveLevel(3), Until(Ui("btnContinue", true), 4), Tap("btnContinue"),
                   Until(Ad("interstitial", "opened"), 2), json{{"frames", 1}}}));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.Count(Ad("interstitial", "show")), 1u);
  EXPECT_TRUE(r.First(Event("interstitial_impression")));
  EXPECT_TRUE(r.First(Event("next_level4")));
  // The script never closes the advert, so the pause must still hold at the end.
  EXPECT_TRUE(r.State()["pause"]);
}

// Interstitials come on the move to the fifth level in every case, and from
// the sixth on unless the double reward was watched on the level just won.
TEST_F(AdsTest, InterstitialPacingByLevelIndexAndDoubleReward) {
  struct Case {
    int won;  // index of the level won
    bool doubleReward;
    size_t interstitials;
  };
  // Winning index 2 leads to the fourth level, too early for an interstitial. Winning index 3
  // leads to the fifth, where the double reward makes no difference. Winning index 5 leads to the
  // seventh, where it does.
  const Case cases[] = {{2, false, 0}, {3, false, 1}, {3, true, 1}, {5, false, 1}, {5, true, 0}};
  for (const Case& c : cases) {
    std::vector<json> steps = {SolveLevel(c.won)};
    if (c.doubleReward) {
      steps.push_back({{"wait", 1}});
      steps.push_back(Tap("btnX2Reward"));
      steps.push_back(Until(Ad("rewarded", "opened"), 2));
      // The reward is granted before the advert closes, as when a player watches it to the end.
      steps.push_back({{"ad", "reward"}});
      steps.push_back({{"ad", "close"}});
      steps.push_back({{"wait", 0.5}});
    } else {
      steps.push_back(Until(Ui("btnContinue", true), 4));
    }
    steps.push_back(Tap("btnContinue"));
    steps.push_back({{"wait", 0.5}});
    TempDir run;
    const Outcome r = scenario::Play(Script({{"prefs", {{"level", c.won}, {"Rated", 5}}}}, steps),
                                     run.Path(), run.Path() / "d");
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string what = "won index " + std::to_string(c.won) +
                             (c.doubleReward ? " with" : " without") + " the double reward";
    EXPECT_EQ(r.Count(Ad("interstitial", "show")), c.interstitials) << what;
    EXPECT_EQ(r.Count(Event("interstitial_impression")), c.interstitials) << what;
    // A rewarded advert has been closed by now, so only an interstitial left open can still be
    // pausing the game.
    EXPECT_EQ(r.State()["pause"].get<bool>(), c.interstitials > 0) << what;
    EXPECT_TRUE(r.First(Event("next_level" + std::to_string(c.won + 1)))) << what;
  }
}

// An app-open advert waits until 2 s after a full-screen advert closed.
TEST_F(AdsTest, NoAppOpenAdvertRightAfterAnInterstitialCloses) {
  // One gap on either side of the 2 s limit. The longer one also shows that an advert was ready,
  // so its absence after 1.5 s is due to the limit.
  for (const double gap : {1.5, 2.5}) {
    TempDir run;
    const Outcome r = scenario::Play(
        Script({{"prefs", {{"level", 3}}}},
               {SolveLevel(3), Until(Ui("btnContinue", true), 4), Tap("btnContinue"),
                Until(Ad("interstitial", "opened"), 2), json{{"ad", "close"}}, json{{"wait", gap}},
                json{{"focus", false}}, json{{"focus", true}}, json{{"frames", 10}}}),
        run.Path(), run.Path() / "d");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.Count(Ad("appOpen", "show")), gap < 2 ? 0u : 1u) << gap << " s after the close";
  }
}

TEST_F(AdsTest, SkipAdvertPaidAtTheFifthLevelBuildsTheSixth) {
  // Level index 4 is the fifth level, and the wait for "built" 5 ends when the sixth has been
  // built.
  const Outcome r =
      Play(Script({{"prefs", {{"level", 4}}}},
                  {ReadyAt(4), Until(Ad("rewarded", "loaded"), 2), Tap("btnSkip"),
                   Until(Ad("rewarded", "opened"), 2), json{{"ad", "reward"}},
                   json{{"ad", "close"}}, Until({{"kind", "level"}, {"built", 5}}, 2)}));
  ASSERT_EQ(r.code, 0) << r.err;
  const size_t skip = r.IndexOf(Event("skip_level5"));
  const size_t click = r.IndexOf(Event("reward_click_level_5on_click_reward"));
  const size_t paid = r.IndexOf(Event("reward_complete_level_5"));
  // IndexOf gives npos for a missing event. That is the largest size_t, so without these checks a
  // missing payment event would satisfy both comparisons below.
  ASSERT_NE(skip, std::string::npos);
  ASSERT_NE(click, std::string::npos);
  ASSERT_NE(paid, std::string::npos);
  // Both events must come before the payment; their order between themselves is left open.
  EXPECT_LT(skip, paid);
  EXPECT_LT(click, paid);
  EXPECT_FALSE(r.First(Event("next_level5"))) << "a skip is not a move on";
  EXPECT_EQ(r.State()["indexLevel"], 5);
  EXPECT_EQ(r.State()["prefs"]["level"], 5);
  EXPECT_TRUE(r.First(Event("start_level6")));
}

// One free-coin advert left today: it pays once, the button then stays dead
// through a restart the same day, and a new day gives the allowance back.
TEST_F(AdsTest, FreeCoinsPayOnceAndTheAllowanceHoldsUntilANewDay) {
  // Played once after each start: wait for an advert, open the shop and tap the button.
  const json shopAdvert =
      json::array({Until(Ad("rewarded", "loaded"), 3), Tap("btnShop"), Tap("btnWatchAds")});
  // The key 11012025 matches the clock's date, 11 January 2025, so the saved allowance of 1 counts
  // as today's. The extra tap after the first advert closes, and the whole second visit, must then
  // do nothing.
  const Outcome r = Play(Script(
      {{"clock", "2025-01-11T09:30:00"},
       {"prefs", {{"level", 0}, {"coin", 10}, {"numAdsPerDay", 1}, {"11012025", 1}}}},
      {ReadyAt(0), shopAdvert, Until(Ad("rewarded", "opened"), 2), json{{"ad", "reward"}},
       json{{"ad", "close"}}, Tap("btnWatchAds"), json{{"frames", 10}}, json{{"restart", true}},
       ReadyAt(0), shopAdvert, json{{"frames", 10}}, json{{"clock", "2025-01-12T09:30:00"}},
       json{{"restart", true}}, ReadyAt(0), shopAdvert, Until(Ad("rewarded", "opened"), 2)}));
  ASSERT_EQ(r.code, 0) << r.err;
  const auto shows = r.All(Ad("rewarded", "show"));
  // The button is tapped four times, but only the first tap and the one on the new day may show an
  // advert.
  ASSERT_EQ(shows.size(), 2u);
  const auto builds = r.All({{"kind", "level"}});
  ASSERT_EQ(builds.size(), 3u);
  // A level is built once per start, so the builds mark where each session begins: the first
  // advert falls before the second start and the other after the third.
  EXPECT_LT(shows[0]["frame"], builds[1]["frame"]);
  EXPECT_GT(shows[1]["frame"], builds[2]["frame"]);
  const auto coins = r.All({{"kind", "pref"}, {"key", "coin"}});
  ASSERT_EQ(coins.size(), 1u) << "paid once";
  // The 10 coins from the prefs plus 50 for the advert.
  EXPECT_EQ(coins[0]["value"], 60);
  std::vector<int> allowance;
  for (const json& e : r.All({{"kind", "pref"}, {"key", "numAdsPerDay"}}))
    allowance.push_back(e["value"]);
  // The payment writes 0 and the new day writes 3. The restart on the same day writes nothing, so
  // it cannot hand the allowance back.
  EXPECT_EQ(allowance, (std::vector<int>{0, 3}));
  EXPECT_TRUE(r.First({{"kind", "ui"}, {"object", "btnWatchAds"}, {"interactable", false}}));
}

TEST_F(AdsTest, LosingTheNetworkShowsTheNoInternetPopupUntilItReturns) {
  const Outcome r =
      Play(Script(json::object(), {ReadyAt(0), json{{"network", false}}, json{{"frames", 5}},
                                   json{{"network", true}}, json{{"frames", 5}}}));
  ASSERT_EQ(r.code, 0) << r.err;
  const size_t shown = r.IndexOf(Ui("noInternetPopup", true));
  ASSERT_NE(shown, std::string::npos);
  // The search starts from where the popup appeared, so an earlier hide does not count.
  EXPECT_NE(r.IndexOf(Ui("noInternetPopup", false), shown), std::string::npos);
}

TEST_F(AdsTest, PaidEventRecordsRevenueAsADouble) {
  const Outcome r = Play(Script(
      json::object(),
      {ReadyAt(0), json{{"adPaid", {{"format", "banner"}, {"micros", 1500}, {"currency", "USD"}}}},
       json{{"frames", 2}}}));
  ASSERT_EQ(r.code, 0) << r.err;
  const auto revenue = r.All({{"kind", "revenue"}});
  ASSERT_EQ(revenue.size(), 1u);
  // 1500 micros are 0.0015, but the expected value is that number rounded to a float and then
  // widened to a double. Exact comparison is intended, and dividing in double would give a
  // different value.
  EXPECT_EQ(revenue[0]["value"].get<double>(), 0.001500000013038516);
  EXPECT_EQ(revenue[0]["currency"], "USD");
}

TEST_F(AdsTest, LevelEventsCarryTheLevelNumber) {
  {
    const Outcome r = Play(
        Script({{"prefs", {{"level", 4}}}}, {ReadyAt(4), Tap("btnReset"), json{{"frames", 5}}}));
    ASSERT_EQ(r.code, 0) << r.err;
    const size_t reset = r.IndexOf(Event("reset_level5on_click_reset"));
    ASSERT_NE(reset, std::string::npos);
    // The failure must follow the button's own event, and the count below makes sure that one
    // reset reports one failure.
    EXPECT_NE(r.IndexOf(Event("fail_level5"), reset), std::string::npos);
    EXPECT_EQ(r.Count(Event("fail_level5")), 1u);
  }
  {
    TempDir run;
    // "Rated" keeps the rate popup from covering the continue button.
    const Outcome r =
        scenario::Play(Script({{"prefs", {{"level", 2}, {"Rated", 5}}}},
                              {SolveLevel(2), Until(Ui("btnContinue", true), 4), Tap("btnContinue"),
                               Until({{"kind", "level"}, {"built", 3}}, 2)}),
                       run.Path(), run.Path() / "d");
    ASSERT_EQ(r.code, 0) << r.err;
    // Both later searches start from the win, so the move on and the next level's start must come
    // after it.
    const size_t won = r.IndexOf(Event("win_level3"));
    ASSERT_NE(won, std::string::npos);
    EXPECT_NE(r.IndexOf(Event("next_level3"), won), std::string::npos);
    EXPECT_NE(r.IndexOf(Event("start_level4"), won), std::string::npos);
  }
}

// A lost car (on the spikes of the fourth level) resets the level by itself:
// only fail_level is sent, no advert is asked for, and the restored level is
// won by its solution.
TEST_F(AdsTest, AutomaticResetSendsOnlyTheFailEventAndTheLevelPlaysAgain) {
  const json sol = LevelFile(LevelFiles().at(3))["solution"];
  // The first stroke loses the car. One second after the failure is reported the stored solution
  // is drawn, and it wins only if the level was put back properly.
  const Outcome r = Play(Script(
      {{"prefs", {{"level", 3}}}},
      {ReadyAt(3), Stroke({{2.2, 5.5}, {2.8, 5.5}}), Until(Event("fail_level4"), 15),
       json{{"wait", 1}}, Stroke(sol["points"], sol["speed"]), Until(Event("win_level4"), 30)}));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.Count(Event("fail_level4")), 1u);
  EXPECT_FALSE(r.First(Event("reset_level4on_click_reset")));
  EXPECT_EQ(r.Count(Ad("interstitial", "show")), 0u);
  EXPECT_EQ(r.All({{"kind", "level"}}).size(), 1u)
      << "a reset restores the level, it does not rebuild it";
}

TEST_F(AdsTest, FailedDependencyCheckLogsOneErrorAndLevelEventsGoOut) {
  const Outcome r = Play(Script({{"services", {{"dependencies", "UnavailableMissing"}}}},
                                {ReadyAt(0), json{{"wait", 1}}}));
  ASSERT_EQ(r.code, 0) << r.err;
  const auto errors = r.All({{"kind", "log"}, {"level", "error"}});
  // Exactly one error is allowed, so the failed check must not set off further ones.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0]["text"].get<std::string>().find(": UnavailableMissing"), std::string::npos)
      << errors[0]["text"];
  // Neither the fetch nor its ready message may appear once the check has failed, while the
  // level's start event still goes out.
  EXPECT_FALSE(r.First({{"kind", "log"}, {"text", "Remote config ready!"}}));
  EXPECT_FALSE(r.First({{"kind", "log"}, {"text", "Fetching data..."}}));
  EXPECT_TRUE(r.First(Event("start_level1")));
}

TEST_F(AdsTest, ThrottledFetchLogsTheTimeItIsThrottledUntil) {
  // The fetch task itself completes and only its status says throttled, so the log has the success
  // line first and the throttle line after it.
  const Outcome r =
      Play(Script({{"clock", "2025-01-11T09:30:00"},
                   {"services", {{"fetch", {{"task", "completed"}, {"status", "throttled"}}}}}},
                  {ReadyAt(0)}));
  ASSERT_EQ(r.code, 0) << r.err;
  const size_t done = r.IndexOf({{"kind", "log"}, {"text", "Fetch completed successfully!"}});
  ASSERT_NE(done, std::string::npos);
  bool throttled = false;
  // Starts at the success line, so a throttle message before it would not count.
  for (size_t i = done; i < r.events.size(); ++i) {
    const json& e = r.events[i];
    if (e["kind"] != "log") continue;
    const std::string text = e["text"];
    // The prefix is 22 characters long, so a longer text means that something follows "until".
    if (text.rfind("Fetch throttled until ", 0) == 0 && text.size() > 22) throttled = true;
  }
  EXPECT_TRUE(throttled);
}

}  // namespace
}  // namespace inkway::scenario
