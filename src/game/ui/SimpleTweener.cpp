/*
 * Moves a value from start to finish by passing elapsed time over duration through an easing
 * function, then hands the result to a callback.
 */
#include "game/ui/SimpleTweener.h"

#include "engine/time/Time.h"

namespace inkway::game::SimpleTween {

SimpleTweener::SimpleTweener(float start_, float finish_, float duration_,
                             std::function<void(float)> onUpdate_, SimpleTween::EaseType easeType,
                             std::function<void()> onStart_, std::function<void()> onFinish_)
    : func(SimpleTween::tweenMap().at(easeType)),
      start(start_),
      finish(finish_),
      current(start_),
      duration(duration_),
      distance(finish_ - start_),
      onUpdate(std::move(onUpdate_)),
      onStart(std::move(onStart_)),
      onFinish(std::move(onFinish_)) {}

void SimpleTweener::Update(float dt) {
  if (timePassed == 0 && onStart) onStart();
  timePassed += dt;
  current = start + func(timePassed / duration) * distance;
  if (timePassed > duration) {
    // The ratio is above 1 here and the easing is not clamped, so the exact end value replaces the
    // result. onFinish runs before this step's onUpdate.
    current = start + distance;
    if (onFinish) onFinish();
  }
  if (onUpdate) onUpdate(current);
}

void SimpleTweener::Update() {
  Update(Time::unscaledDeltaTime());
}

}  // namespace inkway::game::SimpleTween
