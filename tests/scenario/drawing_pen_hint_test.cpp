#include "scenario/scenario_harness.h"

namespace inkway::scenario {
namespace {

using PenHintTest = ScenarioTest;

json Log(const std::string& text) {
  return {{"kind", "log"}, {"text", text}};
}

// A press that never begins a stroke, and a line too short to count, each
// say so on the banner instead of doing nothing; a press on a button says
// nothing.
TEST_F(PenHintTest, APressThatCannotDrawAndATooShortLineSayWhy) {
  struct Case {
    const char* what;
    std::vector<json> steps;
    const char* hint;  // null: no banner
  };
  const Case cases[] = {
      {"a press held on the ground",
       {json{{"press", {-1.5, -2.5}}}, json{{"wait", 0.3}}, json{{"release", true}}},
       "toast : Start your line in an open space."},
      {"a tap in the open",
       {json{{"press", {0.5, 1.5}}}, json{{"release", true}}},
       "toast : Draw a longer line."},
      {"a tap on the settings button", {TapOn("btnSetting"), json{{"wait", 0.3}}}, nullptr},
  };
  for (const Case& c : cases) {
    std::vector<json> steps = {ReadyAt(0)};
    for (const json& s : c.steps) steps.push_back(s);
    steps.push_back({{"wait", 0.2}});
    TempDir run;
    const Outcome r =
        scenario::Play(Script({{"prefs", {{"level", 0}}}}, steps), run.Path(), run.Path() / "d");
    ASSERT_EQ(r.code, 0) << c.what << ": " << r.err;
    if (c.hint)
      EXPECT_TRUE(r.First(Log(c.hint))) << c.what;
    else
      EXPECT_FALSE(r.First({{"kind", "ui"}, {"object", "toast"}, {"active", true}})) << c.what;
    EXPECT_FALSE(r.State()["played"].get<bool>()) << c.what;
  }
}

}  // namespace
}  // namespace inkway::scenario
