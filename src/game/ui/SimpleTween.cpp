/*
 * Offers the engine's easing curves as plain functions that share one signature, so that a curve
 * can be stored and passed around as a value. Each function only forwards to Evaluate with a fixed
 * Ease, which leaves the mathematics in one place. The table maps each EaseType listed in it to
 * its function, and Create packs a range, a duration, a curve and callbacks into a tweener.
 */
#include "game/ui/SimpleTween.h"

#include "engine/tween/Ease.h"
#include "game/ui/SimpleTweener.h"

namespace inkway::game::SimpleTween {

// Each curve is the engine's curve of the same name.
float SimpleTween::LINEAR(float p) {
  return Evaluate(Ease::Linear, p);
}
float SimpleTween::IN_SINE(float p) {
  return Evaluate(Ease::InSine, p);
}
float SimpleTween::OUT_SINE(float p) {
  return Evaluate(Ease::OutSine, p);
}
float SimpleTween::IN_OUT_SINE(float p) {
  return Evaluate(Ease::InOutSine, p);
}
// By the usual definition an "in" curve starts slowly, an "out" curve ends slowly and an "in-out"
// curve does both. For the quadratic, halfway in time gives 0.25, 0.75 and 0.5 in turn.
float SimpleTween::IN_QUAD(float p) {
  return Evaluate(Ease::InQuad, p);
}
float SimpleTween::OUT_QUAD(float p) {
  return Evaluate(Ease::OutQuad, p);
}
float SimpleTween::IN_OUT_QUAD(float p) {
  return Evaluate(Ease::InOutQuad, p);
}
float SimpleTween::IN_CUBIC(float p) {
  return Evaluate(Ease::InCubic, p);
}
float SimpleTween::OUT_CUBIC(float p) {
  return Evaluate(Ease::OutCubic, p);
}
float SimpleTween::IN_OUT_CUBIC(float p) {
  return Evaluate(Ease::InOutCubic, p);
}
float SimpleTween::IN_QUART(float p) {
  return Evaluate(Ease::InQuart, p);
}
float SimpleTween::OUT_QUART(float p) {
  return Evaluate(Ease::OutQuart, p);
}
float SimpleTween::IN_OUT_QUART(float p) {
  return Evaluate(Ease::InOutQuart, p);
}
float SimpleTween::IN_QUINT(float p) {
  return Evaluate(Ease::InQuint, p);
}
float SimpleTween::OUT_QUINT(float p) {
  return Evaluate(Ease::OutQuint, p);
}
float SimpleTween::IN_OUT_QUINT(float p) {
  return Evaluate(Ease::InOutQuint, p);
}
float SimpleTween::IN_EXPO(float p) {
  return Evaluate(Ease::InExpo, p);
}
float SimpleTween::OUT_EXPO(float p) {
  return Evaluate(Ease::OutExpo, p);
}
float SimpleTween::IN_OUT_EXPO(float p) {
  return Evaluate(Ease::InOutExpo, p);
}
float SimpleTween::IN_CIRC(float p) {
  return Evaluate(Ease::InCirc, p);
}
float SimpleTween::OUT_CIRC(float p) {
  return Evaluate(Ease::OutCirc, p);
}
float SimpleTween::IN_OUT_CIRC(float p) {
  return Evaluate(Ease::InOutCirc, p);
}
// Back and elastic curves, as usually defined, leave the range 0 to 1 on the way, so a value
// driven from 0 to 100 can briefly pass either end. Code that receives it should not assume the
// limits hold.
float SimpleTween::IN_BACK(float p) {
  return Evaluate(Ease::InBack, p);
}
float SimpleTween::OUT_BACK(float p) {
  return Evaluate(Ease::OutBack, p);
}
float SimpleTween::IN_OUT_BACK(float p) {
  return Evaluate(Ease::InOutBack, p);
}
float SimpleTween::IN_ELASTIC(float p) {
  return Evaluate(Ease::InElastic, p);
}
float SimpleTween::OUT_ELASTIC(float p) {
  return Evaluate(Ease::OutElastic, p);
}
float SimpleTween::IN_OUT_ELASTIC(float p) {
  return Evaluate(Ease::InOutElastic, p);
}
float SimpleTween::OUT_BOUNCE(float p) {
  return Evaluate(Ease::OutBounce, p);
}
float SimpleTween::IN_BOUNCE(float p) {
  return Evaluate(Ease::InBounce, p);
}
float SimpleTween::IN_OUT_BOUNCE(float p) {
  return Evaluate(Ease::InOutBounce, p);
}

// A new curve needs its own entry here as well as a function and an enum value; the compiler does
// not report a missing one. The reference stays valid until the program's statics are destroyed.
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

// The first three arguments are all floats and the last two callbacks have the same type, so
// swapped arguments still compile. Callbacks are taken by value and moved on, which spares a
// second copy of whatever they capture. The caller owns the returned tweener.
SimpleTweener SimpleTween::Create(float start, float finish, float duration,
                                  std::function<void(float)> onUpdate, EaseType easeType,
                                  std::function<void()> onStart, std::function<void()> onFinish) {
  return SimpleTweener(start, finish, duration, std::move(onUpdate), easeType, std::move(onStart),
                       std::move(onFinish));
}

}  // namespace inkway::game::SimpleTween
