#include "game/ui/SimpleTween.h"

#include <cmath>

#include "game/ui/SimpleTweener.h"

namespace inkway::game::SimpleTween {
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

}  // namespace

float SimpleTween::LINEAR(float p) {
  return p;
}
float SimpleTween::IN_SINE(float p) {
  return 1 - std::cos(p * kPi / 2);
}
float SimpleTween::OUT_SINE(float p) {
  return std::sin(p * kPi / 2);
}
float SimpleTween::IN_OUT_SINE(float p) {
  return -(std::cos(kPi * p) - 1) / 2;
}

float SimpleTween::IN_QUAD(float p) {
  return p * p;
}
float SimpleTween::OUT_QUAD(float p) {
  return 1 - Sq(1 - p);
}
float SimpleTween::IN_OUT_QUAD(float p) {
  return p < 0.5f ? 2 * p * p : 1 - Sq(-2 * p + 2) / 2;
}

float SimpleTween::IN_CUBIC(float p) {
  return Cube(p);
}
float SimpleTween::OUT_CUBIC(float p) {
  return 1 - Cube(1 - p);
}
float SimpleTween::IN_OUT_CUBIC(float p) {
  return p < 0.5f ? 4 * Cube(p) : 1 - Cube(-2 * p + 2) / 2;
}

float SimpleTween::IN_QUART(float p) {
  return Pow4(p);
}
float SimpleTween::OUT_QUART(float p) {
  return 1 - Pow4(1 - p);
}
float SimpleTween::IN_OUT_QUART(float p) {
  return p < 0.5f ? 8 * Pow4(p) : 1 - Pow4(-2 * p + 2) / 2;
}

float SimpleTween::IN_QUINT(float p) {
  return Pow5(p);
}
float SimpleTween::OUT_QUINT(float p) {
  return 1 - Pow5(1 - p);
}
float SimpleTween::IN_OUT_QUINT(float p) {
  return p < 0.5f ? 16 * Pow5(p) : 1 - Pow5(-2 * p + 2) / 2;
}

float SimpleTween::IN_EXPO(float p) {
  return p == 0 ? 0 : Pow2(10 * p - 10);
}
float SimpleTween::OUT_EXPO(float p) {
  return p == 1 ? 1 : 1 - Pow2(-10 * p);
}
float SimpleTween::IN_OUT_EXPO(float p) {
  if (p == 0) return 0;
  if (p == 1) return 1;
  return p < 0.5f ? Pow2(20 * p - 10) / 2 : (2 - Pow2(-20 * p + 10)) / 2;
}

float SimpleTween::IN_CIRC(float p) {
  return 1 - std::sqrt(1 - p * p);
}
float SimpleTween::OUT_CIRC(float p) {
  return std::sqrt(1 - Sq(p - 1));
}
float SimpleTween::IN_OUT_CIRC(float p) {
  return p < 0.5f ? (1 - std::sqrt(1 - Sq(2 * p))) / 2 : (std::sqrt(1 - Sq(-2 * p + 2)) + 1) / 2;
}

float SimpleTween::IN_BACK(float p) {
  return c3 * Cube(p) - c1 * p * p;
}
float SimpleTween::OUT_BACK(float p) {
  return 1 + c3 * Cube(p - 1) + c1 * Sq(p - 1);
}
float SimpleTween::IN_OUT_BACK(float p) {
  return p < 0.5f ? Sq(2 * p) * ((c2 + 1) * 2 * p - c2) / 2
                  : (Sq(2 * p - 2) * ((c2 + 1) * (2 * p - 2) + c2) + 2) / 2;
}

float SimpleTween::IN_ELASTIC(float p) {
  if (p == 0) return 0;
  if (p == 1) return 1;
  return -Pow2(10 * p - 10) * std::sin((p * 10 - 10.75f) * c4);
}
float SimpleTween::OUT_ELASTIC(float p) {
  if (p == 0) return 0;
  if (p == 1) return 1;
  return Pow2(-10 * p) * std::sin((p * 10 - 0.75f) * c4) + 1;
}
float SimpleTween::IN_OUT_ELASTIC(float p) {
  if (p == 0) return 0;
  if (p == 1) return 1;
  return p < 0.5f ? -(Pow2(20 * p - 10) * std::sin((20 * p - 11.125f) * c5)) / 2
                  : (Pow2(-20 * p + 10) * std::sin((20 * p - 11.125f) * c5)) / 2 + 1;
}

float SimpleTween::OUT_BOUNCE(float p) {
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
float SimpleTween::IN_BOUNCE(float p) {
  return 1 - OUT_BOUNCE(1 - p);
}
float SimpleTween::IN_OUT_BOUNCE(float p) {
  return p < 0.5f ? (1 - OUT_BOUNCE(1 - 2 * p)) / 2 : (1 + OUT_BOUNCE(2 * p - 1)) / 2;
}

const std::unordered_map<SimpleTween::EaseType, TweenFunc, SimpleTween::EaseHash>&
SimpleTween::tweenMap() {
  // Built once, on first use, and only read afterwards.
  static const std::unordered_map<EaseType, TweenFunc, EaseHash> map = {
      {EaseType::Linear, LINEAR},
      {EaseType::InSine, IN_SINE},
      {EaseType::OutSine, OUT_SINE},
      {EaseType::InOutSine, IN_OUT_SINE},
      {EaseType::InQuad, IN_QUAD},
      {EaseType::OutQuad, OUT_QUAD},
      {EaseType::InOutQuad, IN_OUT_QUAD},
      {EaseType::InCubic, IN_CUBIC},
      {EaseType::OutCubic, OUT_CUBIC},
      {EaseType::InOutCubic, IN_OUT_CUBIC},
      {EaseType::InQuart, IN_QUART},
      {EaseType::OutQuart, OUT_QUART},
      {EaseType::InOutQuart, IN_OUT_QUART},
      {EaseType::InQuint, IN_QUINT},
      {EaseType::OutQuint, OUT_QUINT},
      {EaseType::InOutQuint, IN_OUT_QUINT},
      {EaseType::InExpo, IN_EXPO},
      {EaseType::OutExpo, OUT_EXPO},
      {EaseType::InOutExpo, IN_OUT_EXPO},
      {EaseType::InCirc, IN_CIRC},
      {EaseType::OutCirc, OUT_CIRC},
      {EaseType::InOutCirc, IN_OUT_CIRC},
      {EaseType::InBack, IN_BACK},
      {EaseType::OutBack, OUT_BACK},
      {EaseType::InOutBack, IN_OUT_BACK},
      {EaseType::InElastic, IN_ELASTIC},
      {EaseType::OutElastic, OUT_ELASTIC},
      {EaseType::InOutElastic, IN_OUT_ELASTIC},
      {EaseType::OutBounce, OUT_BOUNCE},
      {EaseType::InBounce, IN_BOUNCE},
      {EaseType::InOutBounce, IN_OUT_BOUNCE},
  };
  return map;
}

SimpleTweener SimpleTween::Create(float start, float finish, float duration,
                                  std::function<void(float)> onUpdate, EaseType easeType,
                                  std::function<void()> onStart, std::function<void()> onFinish) {
  return SimpleTweener(start, finish, duration, std::move(onUpdate), easeType, std::move(onStart),
                       std::move(onFinish));
}

}  // namespace inkway::game::SimpleTween
