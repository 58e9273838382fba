/*
 * Loses one level in each of several ways and checks in the recorded events that the banner names
 * the reason before the fail event, then goes away. Each case is a separate run with its own data
 * folder.
 */
#include "scenario/scenario_harness.h"

namespace inkway::scenario {
namespace {

using ResetReasonTest = ScenarioTest;

json Log(const std::string& text) {
  return {{"kind", "log"}, {"text", text}};
}

// A stroke far above the road leaves the car to its fate; the banner says
// why before the level resets, and is gone about a second later.
TEST_F(ResetReasonTest, EveryLossIsNamedOnABannerBeforeTheReset) {
  struct Case {
    int level;
    const char* text;
  };
  for (const Case& c :
       {Case{17, "Your car tipped over."}, Case{1, "Your car got stuck. Try another line."},
        Case{20, "Ouch! The thorns got your car."},
        Case{2, "Too hot! Your car fell into the lava."}}) {
    // The level preference counts from 0 and the event name from 1, so level 17 waits for
    // fail_level18.
    const std::string fail = "fail_level" + std::to_string(c.level + 1);
    TempDir run;
    const Outcome r = scenario::Play(
        Script({{"prefs", {{"level", c.level}}}},
               {ReadyAt(c.level), Stroke({{-1, 4}, {0, 4.1}, {1, 4}}),
                Until({{"kind", "analytics"}, {"name", fail}}, 10), json{{"wait", 2}}}),
        run.Path(), run.Path() / "d");
    // Zero also proves that the fail event came, since an until step that times out exits 3.
    ASSERT_EQ(r.code, 0) << r.err;
    const size_t banner = r.IndexOf(Log(std::string("toast : ") + c.text));
    const size_t shown = r.IndexOf({{"kind", "ui"}, {"object", "toast"}, {"active", true}});
    ASSERT_NE(banner, std::string::npos) << c.text;
    // Must stop here when nothing was found, because shown indexes the events below.
    ASSERT_NE(shown, std::string::npos) << c.text;
    EXPECT_LT(banner, r.IndexOf({{"kind", "analytics"}, {"name", fail}})) << c.text;
    const auto on = r.events[shown]["frame"].get<int64_t>();
    const auto off = r.First({{"kind", "ui"}, {"object", "toast"}, {"active", false}});
    ASSERT_TRUE(off) << c.text;
    // At 60 frames a second 72 frames are 1.2 seconds; 70 to 74 pass.
    EXPECT_NEAR(off.value()["frame"].get<int64_t>() - on, 72, 2) << "about a second on screen";
  }
}

}  // namespace
}  // namespace inkway::scenario
