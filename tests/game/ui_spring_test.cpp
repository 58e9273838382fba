/*
 * Checks a damped spring against hand-worked steps, then over 200 frames for swings that cross the
 * target and die down.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/ui/Spring.h"

using inkway::game::Spring;

namespace {

TEST(Spring, StepIsSemiImplicitEuler) {
  Spring s(1, 100, 10);
  s.x = 1.1f;
  s.Update(0.02f);
  // a = -100 x 0.1 = -10, so v = -10 x 0.02 = -0.2. The position then uses the new v: 1.1 - 0.2 x
  // 0.02 = 1.096.
  EXPECT_NEAR(s.v, -0.2f, 1e-6f);
  EXPECT_NEAR(s.x, 1.096f, 1e-6f);
  s.OnUpdate(0.02f);
  // a = -10 x -0.2 - 100 x 0.096 = -7.6; v = -0.352; x = 1.08896
  EXPECT_NEAR(s.v, -0.352f, 1e-6f);
  EXPECT_NEAR(s.GetValue(), 1.08896f, 1e-6f);
  s.ResetValue();
  EXPECT_EQ(s.x, 1.0f);
  EXPECT_EQ(s.v, 0.0f);
}

TEST(Spring, PullWobblesAroundTheTargetAndDiesDown) {
  Spring s(1, 100, 10);
  s.Pull(0.1f, 120, 8);
  EXPECT_FLOAT_EQ(s.x, 1.1f);
  EXPECT_EQ(s.v, 0.0f);
  EXPECT_EQ(s.k, 120.0f);
  EXPECT_EQ(s.d, 8.0f);
  EXPECT_EQ(s.origin, 1.0f);
  // Peaks of |x - 1| between sign changes shrink.
  float prevPeak = 0.1f, peak = 0;
  int crossings = 0;
  float prev = s.x - 1;
  for (int i = 0; i < 200; ++i) {
    s.Update(1.0f / 60);
    const float off = s.x - 1;
    peak = std::max(peak, std::abs(off));
    if ((off < 0) != (prev < 0)) {
      ++crossings;
      // The stretch before the first crossing is the pull itself, so the first peak compared is
      // the swing past the target, against the pull of 0.1.
      if (crossings > 1) {
        EXPECT_LT(peak, prevPeak);
        prevPeak = peak;
      }
      peak = 0;
    }
    prev = off;
  }
  EXPECT_GE(crossings, 3);
  EXPECT_NEAR(s.x, 1, 1e-3f);
}

}  // namespace
