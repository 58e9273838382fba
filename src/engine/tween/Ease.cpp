/*
 * Turns linear progress into eased progress with one closed-form formula per curve, picked by the
 * switch in Evaluate. The small power helpers serve the polynomial curves, OutBounce holds the
 * piecewise arcs that the three Bounce curves share, and the overshoot and frequency constants
 * come from the header. Nothing is kept between calls, so a result depends only on the curve and
 * the progress passed in.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace inkway {

using namespace ease;

namespace {

constexpr float kPi = 3.1415927f;

float Pow2(float e) {
  return std::pow(2.0f, e);
}
float Sq(float v) {
  return v * v;
}
float Cube(float v) {
  return v * v * v;
}
float Pow4(float v) {
  return Sq(v) * Sq(v);
}
float Pow5(float v) {
  return Pow4(v) * v;
}

// Four parabolas of equal steepness, each shifted to its own centre and floor. Because n is d
// squared, neighbours meet at 1: at p = 2 / d the second arc gives 0.25 + 0.75 and the third
// 0.0625 + 0.9375. Changing one constant alone would open a jump between arcs.
float OutBounce(float p) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (p < 1 / d) return n * p * p;
  if (p < 2 / d) {
    p -= 1.5f / d;
    return n * p * p + 0.75f;
  }
  if (p < 2.5f / d) {
    p -= 2.25f / d;
    return n * p * p + 0.9375f;
  }
  p -= 2.625f / d;
  return n * p * p + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float p) {
  switch (ease) {
    case Ease::Linear:
      return p;
    case Ease::InSine:
      return 1 - std::cos(p * kPi / 2);
    case Ease::OutSine:
      return std::sin(p * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * p) - 1) / 2;
    case Ease::InQuad:
      return p * p;
    case Ease::OutQuad:
      return 1 - Sq(1 - p);
    case Ease::InOutQuad:
      // The halves meet at 0.5: progress 0.25 gives 0.125 and 0.75 gives 0.875. The leading factor
      // becomes 4, 8 and 16 in the higher powers to keep that meeting point.
      return p < 0.5f ? 2 * p * p : 1 - Sq(-2 * p + 2) / 2;
    case Ease::InCubic:
      return Cube(p);
    case Ease::OutCubic:
      return 1 - Cube(1 - p);
    case Ease::InOutCubic:
      return p < 0.5f ? 4 * Cube(p) : 1 - Cube(-2 * p + 2) / 2;
    case Ease::InQuart:
      return Pow4(p);
    case Ease::OutQuart:
      return 1 - Pow4(1 - p);
    case Ease::InOutQuart:
      return p < 0.5f ? 8 * Pow4(p) : 1 - Pow4(-2 * p + 2) / 2;
    case Ease::InQuint:
      return Pow5(p);
    case Ease::OutQuint:
      return 1 - Pow5(1 - p);
    case Ease::InOutQuint:
      return p < 0.5f ? 16 * Pow5(p) : 1 - Pow5(-2 * p + 2) / 2;
    case Ease::InExpo:
      // The formula alone would start at 2^-10, about 0.001, so the zero end is pinned.
      return p == 0 ? 0 : Pow2(10 * p - 10);
    case Ease::OutExpo:
      return p == 1 ? 1 : 1 - Pow2(-10 * p);
    case Ease::InOutExpo:
      if (p == 0) return 0;
      if (p == 1) return 1;
      return p < 0.5f ? Pow2(20 * p - 10) / 2 : (2 - Pow2(-20 * p + 10)) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - p * p);
    case Ease::OutCirc:
      return std::sqrt(1 - Sq(p - 1));
    case Ease::InOutCirc:
      return p < 0.5f ? (1 - std::sqrt(1 - Sq(2 * p))) / 2
                      : (std::sqrt(1 - Sq(-2 * p + 2)) + 1) / 2;
    case Ease::InBack:
      return kBackCube * Cube(p) - kBack * p * p;
    case Ease::OutBack:
      return 1 + kBackCube * Cube(p - 1) + kBack * Sq(p - 1);
    case Ease::InOutBack:
      return p < 0.5f ? Sq(2 * p) * ((kBackInOut + 1) * 2 * p - kBackInOut) / 2
                      : (Sq(2 * p - 2) * ((kBackInOut + 1) * (2 * p - 2) + kBackInOut) + 2) / 2;
    case Ease::InElastic:
      if (p == 0) return 0;
      if (p == 1) return 1;
      return -Pow2(10 * p - 10) * std::sin((p * 10 - 10.75f) * kElastic);
    case Ease::OutElastic:
      if (p == 0) return 0;
      if (p == 1) return 1;
      return Pow2(-10 * p) * std::sin((p * 10 - 0.75f) * kElastic) + 1;
    case Ease::InOutElastic:
      if (p == 0) return 0;
      if (p == 1) return 1;
      return p < 0.5f ? -(Pow2(20 * p - 10) * std::sin((20 * p - 11.125f) * kElasticInOut)) / 2
                      : (Pow2(-20 * p + 10) * std::sin((20 * p - 11.125f) * kElasticInOut)) / 2 + 1;
    case Ease::InBounce:
      return 1 - OutBounce(1 - p);
    case Ease::OutBounce:
      return OutBounce(p);
    case Ease::InOutBounce:
      return p < 0.5f ? (1 - OutBounce(1 - 2 * p)) / 2 : (1 + OutBounce(2 * p - 1)) / 2;
  }
  // Reached only by a value outside the enumerators, which is treated as linear.
  return p;
}

}  // namespace inkway
