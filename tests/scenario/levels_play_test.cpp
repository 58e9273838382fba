#include <algorithm>

#include "scenario/scenario_harness.h"

namespace inkway::scenario {
namespace {

// Levels go by their number, so a test line names the level and not its path.
std::vector<int> LevelNumbers() {
  std::vector<int> numbers;
  for (const fs::path& file : LevelFiles()) numbers.push_back(std::stoi(file.stem().string()));
  return numbers;
}

std::string LevelName(const ::testing::TestParamInfo<int>& info) {
  std::string digits = std::to_string(info.param);
  return "level" + std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

class LevelPlayTest : public ScenarioTest, public ::testing::WithParamInterface<int> {
 protected:
  // The game plays the files in name order, so a level's place in that order
  // is its index, whatever gaps the numbering has.
  int Index() const {
    const std::vector<int> numbers = LevelNumbers();
    const auto at = std::find(numbers.begin(), numbers.end(), GetParam());
    return static_cast<int>(at - numbers.begin());
  }
  json Level() const {
    for (const fs::path& file : LevelFiles())
      if (std::stoi(file.stem().string()) == GetParam()) return LevelFile(file);
    ADD_FAILURE() << "no file for level " << GetParam();
    return json::object();
  }
  json Start() const { return {{"clock", "2025-01-11T09:30:00"}, {"prefs", {{"level", Index()}}}}; }
  std::string Win() const { return "win_level" + std::to_string(Index() + 1); }
};

TEST_P(LevelPlayTest, RecordedSolutionWinsWithTheSameEventsEveryTime) {
  const json level = Level();
  const json& sol = level["solution"];
  const json script = Script(Start(), {ReadyAt(Index()), Stroke(sol["points"], sol["speed"]),
                                       Until({{"kind", "analytics"}, {"name", Win()}}, 30)});
  const Outcome first = Play(script);
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_EQ(first.Count({{"kind", "analytics"}, {"name", Win()}}), 1u);
  EXPECT_FALSE(
      first.First({{"kind", "analytics"}, {"name", "fail_level" + std::to_string(Index() + 1)}}))
      << "the solution lost a car on its way";
  EXPECT_TRUE(first.State()["finish"]);

  TempDir again;
  const Outcome second = scenario::Play(script, again.Path(), again.Path() / "data");
  ASSERT_EQ(second.code, 0) << second.err;
  ASSERT_EQ(first.events.size(), second.events.size());
  for (size_t i = 0; i < first.events.size(); ++i)
    ASSERT_EQ(first.events[i], second.events[i]) << "event " << i << " differs";
}

// Neither a short stroke high up on the far side from the cars nor no stroke
// at all wins a level.
TEST_P(LevelPlayTest, NoStrokeOrAStrayStrokeDoesNotWin) {
  const json level = Level();
  const double carX = level["cars"].begin().value()["position"][0];
  const double x = carX < 0 ? 2.5 : -2.5;
  const json stray = Stroke({{x - 0.3, 5.5}, {x + 0.3, 5.5}});
  for (const json& attempt : {json::array(), json::array({stray})}) {
    TempDir run;
    const Outcome r = scenario::Play(
        Script(Start(),
               {ReadyAt(Index()), attempt, Until({{"kind", "analytics"}, {"name", Win()}}, 12)}),
        run.Path(), run.Path() / "data");
    EXPECT_EQ(r.code, 3) << attempt.dump() << "\n" << r.err;
    EXPECT_FALSE(r.First({{"kind", "analytics"}, {"name", Win()}})) << attempt.dump();
    EXPECT_FALSE(r.State().value("finish", true)) << attempt.dump();
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelPlayTest, ::testing::ValuesIn(LevelNumbers()), LevelName);

}  // namespace
}  // namespace inkway::scenario
