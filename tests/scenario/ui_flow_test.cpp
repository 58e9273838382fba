/*
 * Follows the player through the win panel, the rating popup, the end of the level list and the
 * shop. Scripts tap named buttons, and the checks read the resulting ui, pref, ad and link events
 * together with the closing state. Timing is checked by subtracting frame numbers, usually from
 * the frame of the win event, and the expected gaps assume 60 frames per second. SolveLevel
 * supplies the common opening up to a win, so a test only adds the taps that come after it.
 */
#include <cstdlib>

#include "scenario/scenario_harness.h"

namespace inkway::scenario {
namespace {

using UiFlowTest = ScenarioTest;

json Ui(const std::string& object, bool active) {
  return {{"kind", "ui"}, {"object", object}, {"active", active}};
}
json Event(const std::string& name) {
  return {{"kind", "analytics"}, {"name", name}};
}
json Tap(const std::string& object) {
  return {{"tap", object}};
}

// Steps that win the level at `index` with its recorded solution.
json SolveLevel(int index) {
  // Returns a list of steps that Script splices in. The index counts from 0 and the event name
  // from 1, so index 2 waits for win_level3. The ReadyAt steps come first because the stroke needs
  // a built level and no loading screen.
  const json sol = LevelFile(LevelFiles().at(index))["solution"];
  json steps = ReadyAt(index);
  steps.push_back(Stroke(sol["points"], sol["speed"]));
  steps.push_back(Until(Event("win_level" + std::to_string(index + 1)), 30));
  return steps;
}

// Looks only at the first match; -1 stands for no such event.
int64_t FrameOf(const Outcome& r, const json& match) {
  auto e = r.First(match);
  return e ? e.value()["frame"].get<int64_t>() : -1;
}

TEST_F(UiFlowTest, WinPanelPaysAtOnceFliesTheCoinAndOffersNoThanksAfterThreeSeconds) {
  const Outcome r = Play(Script({{"prefs", {{"level", 0}, {"coin", 100}}}},
                                {SolveLevel(0), Until(Ui("btnContinue", true), 4)}));
  ASSERT_EQ(r.code, 0) << r.err;
  const int64_t won = FrameOf(r, Event("win_level1"));
  // Equality with the win's frame, not just a later one, is what "at once" means here.
  for (const char* shown : {"winPanelOb", "boxCoin", "btnX2Reward", "coinFly"})
    EXPECT_EQ(FrameOf(r, Ui(shown, true)), won) << shown;
  EXPECT_EQ(FrameOf(r, Ui("btnSkip", false)), won);
  EXPECT_EQ(FrameOf(r, {{"kind", "sound"}, {"name", "khi thắng màn"}}), won);
  const auto coin = r.First({{"kind", "pref"}, {"key", "coin"}});
  ASSERT_TRUE(coin);
  // The win adds 20 to the saved 100, and the pref is written on the winning frame, before the
  // coin has flown.
  EXPECT_EQ(coin.value()["value"], 120);
  EXPECT_EQ(coin.value()["frame"], won);
  // The coin leaves at 0.8 s and lands 0.3 s later; the continue button follows at 3 s.
  EXPECT_NEAR(FrameOf(r, Ui("coinFly", false)) - won, 66, 2);
  EXPECT_NEAR(FrameOf(r, Ui("btnContinue", true)) - won, 180, 2);
}

TEST_F(UiFlowTest, DoubleRewardPaysOnceAndFliesASecondCoin) {
  // The wait of 1.5 lets the first coin land before the advert, so the two flights stay separate.
  const Outcome r =
      Play(Script({{"prefs", {{"level", 0}, {"coin", 100}}}},
                  {SolveLevel(0), json{{"wait", 1.5}}, Tap("btnX2Reward"),
                   Until({{"kind", "ad"}, {"format", "rewarded"}, {"event", "opened"}}, 2),
                   json{{"ad", "reward"}}, json{{"ad", "close"}}, json{{"wait", 2.5}}}));
  ASSERT_EQ(r.code, 0) << r.err;
  const auto coins = r.All({{"kind", "pref"}, {"key", "coin"}});
  // Two writes in all: the win takes 100 to 120 and the advert's reward adds the same 20 again for
  // 140. Closing the advert must not add a third.
  ASSERT_EQ(coins.size(), 2u);
  EXPECT_EQ(coins[0]["value"], 120);
  EXPECT_EQ(coins[1]["value"], 140);
  EXPECT_EQ(r.Count({{"kind", "ad"}, {"event", "reward"}}), 1u);
  EXPECT_TRUE(r.First({{"kind", "ui"}, {"object", "btnX2Reward"}, {"interactable", false}}));
  EXPECT_TRUE(r.First(Event("reward_click_level_2on_click_reward")));
  const int64_t paid = coins[1]["frame"];
  const auto flights = r.All(Ui("coinFly", true));
  ASSERT_EQ(flights.size(), 2u);
  // The second flight is timed from its own payment, not from the win: 72 frames are 1.2 s.
  EXPECT_NEAR(flights[1]["frame"].get<int64_t>() - paid, 72, 2);
  EXPECT_TRUE(r.State()["watchX2Reward"]);
}

// The popup opens on the win of the third level; a star stores its count,
// and the rate button opens the store only after four or five stars.
TEST_F(UiFlowTest, RateStarsStoreTheirCountAndSwitchTheStoreLink) {
  // `stars` are tapped in order, `stored` is the value each tap writes, and `link` tells whether
  // the rate button then opens the store.
  struct Case {
    std::vector<std::string> stars;
    std::vector<int> stored;
    bool link;
  };
  // Both cases tap the same two stars in opposite order, so only the last tap can decide: 4 then 2
  // gives no link, 2 then 4 gives one.
  for (const Case& c : {Case{{"btnStar4", "btnStar2"}, {4, 2}, false},
                        Case{{"btnStar2", "btnStar4"}, {2, 4}, true}}) {
    std::vector<json> steps = {SolveLevel(2)};
    for (const std::string& s : c.stars) steps.push_back(Tap(s));
    steps.push_back(Tap("btnRate"));
    TempDir run;
    const Outcome r =
        scenario::Play(Script({{"prefs", {{"level", 2}}}}, steps), run.Path(), run.Path() / "d");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto rated = r.All({{"kind", "pref"}, {"key", "Rated"}});
    // One write comes from opening the popup and one from each star, so two stars make three. The
    // rate button itself writes none.
    ASSERT_EQ(rated.size(), 1 + c.stored.size());
    EXPECT_EQ(rated[0]["value"], 5) << "opening the popup stops further offers";
    for (size_t i = 0; i < c.stored.size(); ++i) EXPECT_EQ(rated[i + 1]["value"], c.stored[i]);
    const auto links = r.All({{"kind", "link"}});
    EXPECT_EQ(links.size(), c.link ? 1u : 0u);
    if (c.link) {
      EXPECT_FALSE(links[0]["url"].get<std::string>().empty());
    }
    EXPECT_TRUE(r.First(Ui("ratePop", false)));
  }
}

TEST_F(UiFlowTest, WinningTheLastLevelShowsComingSoonAndKeepsTheLevel) {
  const int last = static_cast<int>(LevelFiles().size()) - 1;
  const Outcome r =
      Play(Script({{"prefs", {{"level", last}}}},
                  {SolveLevel(last), Until(Ui("btnContinue", true), 4), Tap("btnContinue")}));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(r.First(Ui("comingSoon", true)));
  EXPECT_TRUE(r.First({{"kind", "log"}, {"text", "Over level"}}));
  EXPECT_EQ(r.State()["prefs"]["level"], last);
  // The index in play moves one past the end while the saved level stays on the last one, so the
  // two differ here on purpose.
  EXPECT_EQ(r.State()["indexLevel"], last + 1);
  EXPECT_EQ(r.All({{"kind", "level"}}).size(), 1u) << "no level is built past the end";
}

// `which` receives the last match in key order, so it names the selected car reliably only when
// the count is 1. With no match it is left as it was.
int SelectedCount(const json& prefs, std::string* which) {
  int n = 0;
  for (auto& [k, v] : prefs.items())
    if (v == "selected") {
      ++n;
      *which = k;
    }
  return n;
}

// Enough coins buy the fourth car and it alone is in use, exactly its price
// included; one coin short, nothing changes.
TEST_F(UiFlowTest, BuyingACarWithTapsLeavesExactlyOneSelected) {
  // The list counts from 0, so entry 3 is the price of car_004. Reading it from the config keeps
  // the cases right when the price changes.
  const int price =
      LevelFile(fs::path(INKWAY_SOURCE_DIR) / "assets/config/shop.json")["lstPrice"][3];
  struct Case {
    int coins;
    const char* inUse;
    int left;
  };
  // At a price of 500 the cases would be 1000 coins leaving 500, 500 leaving 0, and 499 leaving
  // 499 with the first car still in use.
  for (const Case& c : {Case{1000, "car_004", 1000 - price}, Case{price, "car_004", 0},
                        Case{price - 1, "car_001", price - 1}}) {
    TempDir run;
    const Outcome r = scenario::Play(Script({{"prefs", {{"level", 0}, {"coin", c.coins}}}},
                                            {ReadyAt(0), Tap("btnShop"), Tap("car_004"),
                                             Tap("btnConfirm"), json{{"frames", 2}}}),
                                     run.Path(), run.Path() / "d");
    ASSERT_EQ(r.code, 0) << r.err;
    const json prefs = r.State()["prefs"];
    std::string selected;
    // Buying must also take "selected" away from the car used before, or the count would be 2.
    EXPECT_EQ(SelectedCount(prefs, &selected), 1) << prefs.dump();
    EXPECT_EQ(selected, c.inUse) << c.coins;
    EXPECT_EQ(prefs["coin"], c.left) << c.coins;
    // Coins left differ from coins held only after a purchase, so this demands a car_004 entry
    // when bought and none when refused.
    EXPECT_EQ(prefs.contains("car_004"), c.left != c.coins) << c.coins;
  }
}

}  // namespace
}  // namespace inkway::scenario
