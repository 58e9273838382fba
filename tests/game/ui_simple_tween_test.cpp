/*
 * Checks the easing curves as plain functions of progress, then the tweener that runs a value
 * along one of them over time. Create takes the start, end, duration, callbacks and ease. After
 * that each Update adds a time step, moves current and reports the value. The start and finish
 * callbacks are counted, because both can run more than once.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "game/ui/SimpleTween.h"
#include "game/ui/SimpleTweener.h"

using inkway::game::SimpleTween::SimpleTween;
using inkway::game::SimpleTween::SimpleTweener;
using Ease = SimpleTween::EaseType;

namespace {

float Eval(Ease e, float p) {
  return SimpleTween::tweenMap().at(e)(p);
}

TEST(SimpleTween, EveryCurveRunsFromZeroToOne) {
  // The loop below casts each index to an ease, so a type without a curve would make at() throw
  // inside it.
  ASSERT_EQ(SimpleTween::tweenMap().size(), 31u);
  for (int i = 0; i < SimpleTween::kEaseCount; ++i) {
    const Ease e = static_cast<Ease>(i);
    SCOPED_TRACE(i);
    EXPECT_NEAR(Eval(e, 0), 0, 1e-6f);
    EXPECT_NEAR(Eval(e, 1), 1, 1e-6f);
  }
  // The special cases are exact.
  for (Ease e :
       {Ease::InExpo, Ease::InOutExpo, Ease::InElastic, Ease::OutElastic, Ease::InOutElastic})
    EXPECT_EQ(Eval(e, 0), 0.0f);
  // OutExpo takes the place of InExpo here. Each is checked at the end where its power of two
  // misses the limit: at 0 the bare 2^(10p - 10) gives about 0.001, and OutExpo falls short of 1
  // by as much.
  for (Ease e :
       {Ease::OutExpo, Ease::InOutExpo, Ease::InElastic, Ease::OutElastic, Ease::InOutElastic})
    EXPECT_EQ(Eval(e, 1), 1.0f);
}

TEST(SimpleTween, CurvesHaveTheirShapes) {
  EXPECT_FLOAT_EQ(Eval(Ease::OutBack, 0.5f), 1.0876975f);
  EXPECT_FLOAT_EQ(Eval(Ease::Linear, 0.3f), 0.3f);
  EXPECT_FLOAT_EQ(Eval(Ease::InQuad, 0.5f), 0.25f);
  // The first half is 4p^3, so 0.25 gives 4 x 0.015625 = 0.0625. The second half mirrors it: 0.75
  // gives 1 - 0.0625 = 0.9375.
  EXPECT_FLOAT_EQ(Eval(Ease::InOutCubic, 0.25f), 0.0625f);
  EXPECT_FLOAT_EQ(Eval(Ease::InOutCubic, 0.75f), 0.9375f);
  EXPECT_FLOAT_EQ(Eval(Ease::InExpo, 0.5f), 0.03125f);
  EXPECT_FLOAT_EQ(Eval(Ease::OutBounce, 0.5f), 0.765625f);
  EXPECT_FLOAT_EQ(Eval(Ease::InBounce, 0.5f), 1 - 0.765625f);
  // The in-out form squeezes InBounce into its first half, so 0.25 gives half of InBounce at 0.5.
  EXPECT_FLOAT_EQ(Eval(Ease::InOutBounce, 0.25f), (1 - 0.765625f) / 2);
  // The last three are out, in, in-out in that order.
  EXPECT_EQ(static_cast<int>(Ease::OutBounce), 28);
  EXPECT_EQ(static_cast<int>(Ease::InBounce), 29);
  // Back undershoots at the start of In and overshoots at the end of Out;
  // every curve is symmetric about the middle in its InOut form.
  EXPECT_LT(Eval(Ease::InBack, 0.2f), 0);
  float peak = 0;
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, Eval(Ease::OutBack, i / 100.f));
  EXPECT_GT(peak, 1.09f);
  EXPECT_LT(peak, 1.11f);
  bool elasticOvershoots = false;
  for (int i = 1; i < 100; ++i) elasticOvershoots |= Eval(Ease::OutElastic, i / 100.f) > 1;
  EXPECT_TRUE(elasticOvershoots);
  for (Ease e :
       {Ease::InOutSine, Ease::InOutQuad, Ease::InOutQuart, Ease::InOutQuint, Ease::InOutExpo,
        Ease::InOutCirc, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce})
    EXPECT_NEAR(Eval(e, 0.3f) + Eval(e, 0.7f), 1, 1e-5f) << static_cast<int>(e);
  // No clamping: progress past 1 keeps going.
  EXPECT_FLOAT_EQ(Eval(Ease::Linear, 1.25f), 1.25f);
}

TEST(SimpleTweener, OutBackGrowHoldsItsEndAndFinishesOnEveryUpdatePastIt) {
  std::vector<float> seen;
  int finished = 0;
  SimpleTweener t = SimpleTween::Create(
      1, 1.1f, 0.2f, [&](float v) { seen.push_back(v); }, Ease::OutBack, {}, [&] { ++finished; });
  EXPECT_EQ(t.current, 1.0f);
  EXPECT_FLOAT_EQ(t.distance, 0.1f);
  t.Update(0.1f);
  // Half the duration has passed, so OutBack gives 1.0876975, and 1 + 0.1 x 1.0876975 = 1.1087698,
  // already beyond the end value.
  EXPECT_NEAR(t.current, 1.1087698f, 1e-6f);
  EXPECT_EQ(finished, 0);
  t.Update(0.15f);
  EXPECT_EQ(t.current, 1.1f);
  EXPECT_EQ(finished, 1);
  // The finish callback runs again on an update after the end, so an owner that wants it once must
  // drop the tweener.
  t.Update(0.1f);
  EXPECT_EQ(finished, 2);
  // The first value is compared with itself, so this checks that there were three reports and that
  // the last two are exactly the end value.
  EXPECT_EQ(seen, (std::vector<float>{seen[0], 1.1f, 1.1f}));
}

TEST(SimpleTweener, StartRunsWhileNoTimeHasPassed) {
  int started = 0;
  SimpleTweener t = SimpleTween::Create(0, 10, 1, {}, Ease::Linear, [&] { ++started; });
  t.Update(0);
  t.Update(0.5f);
  t.Update(0.25f);
  // Elapsed time is tested before the step is added: the updates by 0 and by 0.5 both enter at
  // time 0 and count, while the third enters at 0.5 and does not.
  EXPECT_EQ(started, 2);
  EXPECT_FLOAT_EQ(t.current, 7.5f);

  // A zero duration lands on the end value at once.
  float last = -1;
  SimpleTweener z = SimpleTween::Create(
      2, 4, 0, [&](float v) { last = v; }, Ease::InOutQuad);
  z.Update(0.016f);
  EXPECT_EQ(last, 4.0f);
}

TEST(SimpleTweener, UndefinedEaseIsRefused) {
  // The curves are numbered 0 to 30, so 31 is the first value without one. It is refused when the
  // tween is made, not at its first update.
  EXPECT_THROW(SimpleTween::Create(0, 1, 1, {}, static_cast<Ease>(31)), std::out_of_range);
}

}  // namespace
