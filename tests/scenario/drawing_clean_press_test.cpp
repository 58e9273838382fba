#include "scenario/scenario_harness.h"

namespace inkway::scenario {
namespace {

using CleanPressTest = ScenarioTest;

json Ad(const std::string& format, const std::string& event) {
  return {{"kind", "ad"}, {"format", format}, {"event", event}};
}
json Tap(const std::string& object) {
  return {{"tap", object}};
}

// The press that opens an advert is released while the advert is up; after
// it closes, one tap on the play area must not join that press into a stroke
// and start the cars.
TEST_F(CleanPressTest, NoPointSurvivesAPressThatOpenedAnAdvertOrAPopup) {
  struct Case {
    const char* what;
    std::vector<json> opening;
  };
  const json rewardedUp = Until(Ad("rewarded", "opened"), 2);
  const Case cases[] = {
      {"skip advert closed without a reward",
       {Until(Ad("rewarded", "loaded"), 3), Tap("btnSkip"), rewardedUp, json{{"ad", "close"}}}},
      {"free-coins advert in the shop, then the shop closed",
       {Until(Ad("rewarded", "loaded"), 3), Tap("btnShop"), json{{"wait", 0.3}}, Tap("btnWatchAds"),
        rewardedUp, json{{"ad", "close"}}, json{{"wait", 1.5}}, Tap("btnCloseShop")}},
      {"settings opened and closed",
       {Tap("btnSetting"), json{{"wait", 0.3}}, Tap("btnCloseSetting")}},
  };
  for (const Case& c : cases) {
    std::vector<json> steps = {ReadyAt(0)};
    for (const json& s : c.opening) steps.push_back(s);
    steps.push_back({{"wait", 0.5}});
    steps.push_back({{"press", {0.5, 1.5}}});
    steps.push_back({{"wait", 0.3}});
    steps.push_back({{"release", true}});
    steps.push_back({{"wait", 0.5}});
    TempDir run;
    const Outcome r =
        scenario::Play(Script({{"prefs", {{"level", 0}}}}, steps), run.Path(), run.Path() / "d");
    ASSERT_EQ(r.code, 0) << c.what << ": " << r.err;
    EXPECT_FALSE(r.First({{"kind", "sound"}, {"name", "âm-thanh-khi-xe-bắt-đầu-chạy"}})) << c.what;
    EXPECT_FALSE(r.State()["played"].get<bool>()) << c.what;
    EXPECT_EQ(r.State()["points"], 0) << c.what;
  }
}

// A press that starts on a button (the settings button) never draws, even
// when it is dragged off the button onto the play area.
TEST_F(CleanPressTest, APressThatBeginsOnAButtonDoesNotDraw) {
  const Outcome r =
      Play(Script({{"prefs", {{"level", 0}}}}, {ReadyAt(0), json{{"press", {-2.8, 5.5}}},
                                                json{{"move", {0.5, 1.5}}, {"time", 0.7}},
                                                json{{"release", true}}, json{{"wait", 0.5}}}));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(r.State()["played"].get<bool>());
  EXPECT_EQ(r.State()["points"], 0);
}

}  // namespace
}  // namespace inkway::scenario
