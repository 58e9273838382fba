#pragma once
#include <functional>
#include <unordered_map>

#include "engine/tween/Ease.h"

namespace inkway::game::SimpleTween {

// Eased progress from raw progress; not clamped.
using TweenFunc = std::function<float(float)>;

class SimpleTweener;

// The easing table and the factory for value tweens.
class SimpleTween {
 public:
  // Note the order of the last three: out before in.
  enum class EaseType : int32_t {
    Linear = 0,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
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
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    OutBounce = 28,
    InBounce = 29,
    InOutBounce = 30,
  };
  static constexpr int kEaseCount = 31;

  static constexpr float c1 = ease::kBack;
  static constexpr float c2 = ease::kBackInOut;
  static constexpr float c3 = ease::kBackCube;
  static constexpr float c4 = ease::kElastic;
  static constexpr float c5 = ease::kElasticInOut;

  struct EaseHash {
    size_t operator()(EaseType e) const { return static_cast<size_t>(e); }
  };
  // One entry per EaseType, built on first use and never changed. A value
  // outside the enumeration is not in it: looking it up with at() throws.
  static const std::unordered_map<EaseType, TweenFunc, EaseHash>& tweenMap();

  static SimpleTweener Create(float start, float finish, float duration,
                              std::function<void(float)> onUpdate, EaseType easeType,
                              std::function<void()> onStart = {},
                              std::function<void()> onFinish = {});

 private:
  static float LINEAR(float p);
  static float IN_SINE(float p);
  static float OUT_SINE(float p);
  static float IN_OUT_SINE(float p);
  static float IN_QUAD(float p);
  static float OUT_QUAD(float p);
  static float IN_OUT_QUAD(float p);
  static float IN_CUBIC(float p);
  static float OUT_CUBIC(float p);
  static float IN_OUT_CUBIC(float p);
  static float IN_QUART(float p);
  static float OUT_QUART(float p);
  static float IN_OUT_QUART(float p);
  static float IN_QUINT(float p);
  static float OUT_QUINT(float p);
  static float IN_OUT_QUINT(float p);
  static float IN_EXPO(float p);
  static float OUT_EXPO(float p);
  static float IN_OUT_EXPO(float p);
  static float IN_CIRC(float p);
  static float OUT_CIRC(float p);
  static float IN_OUT_CIRC(float p);
  static float IN_BACK(float p);
  static float OUT_BACK(float p);
  static float IN_OUT_BACK(float p);
  static float IN_ELASTIC(float p);
  static float OUT_ELASTIC(float p);
  static float IN_OUT_ELASTIC(float p);
  static float OUT_BOUNCE(float p);
  static float IN_BOUNCE(float p);
  static float IN_OUT_BOUNCE(float p);
};

}  // namespace inkway::game::SimpleTween
