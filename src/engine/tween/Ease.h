#pragma once

namespace inkway {

// The standard easing curves in their In, Out and InOut forms, plus Linear.
enum class Ease {
  Linear,
  OutBack,
  InBack,
  InOutBack,
  InOutQuad,
  InQuad,
  OutQuad,
  InSine,
  OutSine,
  InOutSine,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The constants of the standard equations, in 32-bit floats.
namespace ease {
inline constexpr float kBack = 1.70158f;            // c1: how far Back overshoots
inline constexpr float kBackInOut = 2.5949094f;     // c2 = c1 x 1.525
inline constexpr float kBackCube = 2.70158f;        // c3 = c1 + 1
inline constexpr float kElastic = 2.0943952f;       // c4 = 2 pi / 3
inline constexpr float kElasticInOut = 1.3962635f;  // c5 = 2 pi / 4.5
}  // namespace ease

// Eased progress for t; 0 maps to 0 and 1 to 1 for every curve (exactly for
// the Expo and Elastic ends). Not clamped: progress past 1 keeps going.
float Evaluate(Ease ease, float t);

}  // namespace inkway
