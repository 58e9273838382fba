/*
 * Vibration requests are checked in two forms: the fake lists them and tells an observer, while
 * the desktop version turns them into an x/y offset that dies away. Time comes from a local
 * variable, so the shake is sampled without waiting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/haptics/DesktopHaptics.h"
#include "platform/haptics/FakeHaptics.h"

namespace inkway {
namespace {

TEST(HapticsTest, ObserverAndFakeSeeEveryRequest) {
  FakeHaptics haptics;
  std::vector<int> observed;
  haptics.SetObserver([&](int ms) { observed.push_back(ms); });
  haptics.Vibrate(80);
  haptics.Vibrate(80);
  // A negative length is still reported, but as 0.
  haptics.Vibrate(-5);
  EXPECT_EQ(observed, (std::vector<int>{80, 80, 0}));
  EXPECT_EQ(haptics.Requests(), observed);
}

TEST(HapticsTest, DesktopShakeFadesOutOverTheRequestedLength) {
  double now = 100.0;
  DesktopHaptics haptics([&] { return now; }, 6.0f);
  EXPECT_EQ(haptics.RemainingSeconds(), 0.0);
  haptics.Vibrate(80);
  EXPECT_NEAR(haptics.RemainingSeconds(), 0.08, 1e-9);

  float largest = 0;
  // Covers the first 40 of the 80 ms, in 1 ms steps.
  for (now = 100.0; now < 100.04; now += 0.001) {
    const auto o = haptics.Offset();
    largest = std::max(largest, std::hypot(o.x, o.y));
    // With up to 6 on both axes, the diagonal can reach about 8.49.
    EXPECT_LE(std::hypot(o.x, o.y), 6.0f * std::sqrt(2.0f));
  }
  EXPECT_GT(largest, 1.0f);
  now = 100.08;
  EXPECT_EQ(haptics.RemainingSeconds(), 0.0);
  EXPECT_EQ(haptics.Offset().x, 0.0f);
  EXPECT_EQ(haptics.Offset().y, 0.0f);
}

}  // namespace
}  // namespace inkway
