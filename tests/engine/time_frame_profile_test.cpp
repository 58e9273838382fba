/*
 * Feeds hand-made frame timings to a profile to pin its statistics, its limited history and its
 * windows, then lets a real engine record frames of its own.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/time/FrameProfile.h"

namespace inkway {
namespace {

// Sets two phases only; the test below relies on physics then reading as zero.
FrameSplit Split(double logic, double world) {
  FrameSplit s;
  s.ms[FrameSplit::Logic] = logic;
  s.ms[FrameSplit::World] = world;
  return s;
}

TEST(FrameProfile, MinMedianMaxPerPhaseAndForTheWholeFrame) {
  FrameProfile p;
  for (double w : {5.0, 1.0, 3.0, 2.0}) p.Add(Split(0.5, w));
  const auto world = p.Of(FrameSplit::World);
  EXPECT_DOUBLE_EQ(world.min, 1.0);
  EXPECT_DOUBLE_EQ(world.median, 2.5);  // even count: the mean of the middle two
  EXPECT_DOUBLE_EQ(world.max, 5.0);
  // kCount selects the whole frame: the totals 1.5, 2.5, 3.5 and 5.5 have a median of 3.0.
  EXPECT_DOUBLE_EQ(p.Of(FrameSplit::kCount).median, 3.0);
  EXPECT_DOUBLE_EQ(p.Of(FrameSplit::Physics).max, 0.0);
  const std::string report = p.Report();
  for (const char* name : {"logic", "physics", "world", "canvas", "present", "frame"})
    EXPECT_NE(report.find(name), std::string::npos) << name;
}

TEST(FrameProfile, KeepsTheLatestFramesAndWindowsOverThem) {
  // With room for three frames, 9 and 8 drop out and 1, 2, 3 remain; a window of 2 then sees only
  // 2 and 3.
  FrameProfile p(3);
  for (double w : {9.0, 8.0, 1.0, 2.0, 3.0}) p.Add(Split(0, w));
  EXPECT_EQ(p.frames(), 3u);
  EXPECT_DOUBLE_EQ(p.Of(FrameSplit::World).max, 3.0);
  EXPECT_DOUBLE_EQ(p.Of(FrameSplit::World, 2).min, 2.0);
  EXPECT_DOUBLE_EQ(p.Of(FrameSplit::World, 1).median, 3.0);
  EXPECT_DOUBLE_EQ(p.last().ms[FrameSplit::World], 3.0);
}

TEST(FrameProfile, EngineRecordsEveryFrameWithPhysicsApart) {
  Engine engine;
  engine.fixedStep.push_back([](float) {
    // The volatile variable keeps the loop from being optimized away, so the step takes measurable
    // time.
    volatile double x = 0;
    for (int i = 0; i < 20000; ++i) x = x + 1;
  });
  for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60);
  EXPECT_EQ(engine.profile().frames(), 3u);
  EXPECT_GT(engine.profile().Of(FrameSplit::Physics).max, 0.0);
  EXPECT_GE(engine.profile().Of(FrameSplit::Logic).min, 0.0);
}

}  // namespace
}  // namespace inkway
