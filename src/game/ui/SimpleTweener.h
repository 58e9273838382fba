#pragma once
#include <functional>

#include "game/ui/SimpleTween.h"

namespace inkway::game::SimpleTween {

// One running value tween, advanced by its owner. It never stops by
// itself: past the end every Update holds the end value and calls onFinish
// again; the owner decides when to stop calling it.
class SimpleTweener {
 public:
  SimpleTweener(float start, float finish, float duration, std::function<void(float)> onUpdate,
                SimpleTween::EaseType easeType, std::function<void()> onStart = {},
                std::function<void()> onFinish = {});

  float timePassed = 0;
  TweenFunc func;
  float start;
  float finish;
  float current;
  float duration;
  float distance;
  std::function<void(float)> onUpdate;
  std::function<void()> onStart;
  std::function<void()> onFinish;

  void Update(float dt);
  // Advances by the frame's unscaled time.
  void Update();
};

}  // namespace inkway::game::SimpleTween
