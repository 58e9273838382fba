/*
 * Plays one script twice, each time in a folder of its own, and compares the two event lists entry
 * by entry. Anything that varies between runs, such as real time or thread order, shows up as the
 * first event that differs.
 */
#include "scenario/scenario_harness.h"

namespace inkway::scenario {
namespace {

using DeterminismTest = ScenarioTest;

// Restarts, adverts, focus and clock changes, worker-thread fetches: the same
// script on the same binary writes the same events, frame for frame.
TEST_F(DeterminismTest, SameScriptSameEventsAcrossRestartsAndAdverts) {
  const json sol = LevelFile(LevelFiles().at(0))["solution"];
  const json script = Script(
      {{"clock", "2025-01-11T09:30:00"}, {"seed", 7}},
      {ReadyAt(0), Stroke(sol["points"], sol["speed"]),
       Until({{"kind", "analytics"}, {"name", "win_level1"}}, 30), json{{"tap", "btnX2Reward"}},
       Until({{"kind", "ad"}, {"format", "rewarded"}, {"event", "opened"}}, 2),
       json{{"ad", "reward"}}, json{{"ad", "close"}}, json{{"wait", 0.5}},
       json{{"tap", "btnContinue"}}, json{{"focus", false}}, json{{"clock", "+3h"}},
       json{{"focus", true}}, json{{"wait", 0.5}}, json{{"restart", true}}, ReadyAt(1),
       json{{"network", false}}, json{{"wait", 1}}});
  const Outcome first = Play(script);
  ASSERT_EQ(first.code, 0) << first.err;
  TempDir again;
  // A separate data folder keeps the progress saved by the first run from changing where the
  // second one starts.
  const Outcome second = scenario::Play(script, again.Path(), again.Path() / "d");
  ASSERT_EQ(second.code, 0) << second.err;
  // The loop below indexes both lists by the first one's length, so the lengths must agree before
  // it runs.
  ASSERT_EQ(first.events.size(), second.events.size());
  for (size_t i = 0; i < first.events.size(); ++i)
    ASSERT_EQ(first.events[i], second.events[i]) << "event " << i << " differs";
  // Two equal but nearly empty lists would also pass the loop.
  EXPECT_GE(first.Count({{"kind", "level"}}), 3u);
}

}  // namespace
}  // namespace inkway::scenario
