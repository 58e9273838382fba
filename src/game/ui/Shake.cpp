/*
 * Adds a fading sine wave to the element's horizontal position, using unscaled time so that it
 * runs even when game time is stopped.
 */
#include "game/ui/Shake.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace inkway::game {

void Shake::Play() {
  RectTransform* rect = RectTransform::Of(gameObject());
  if (!rect) return;
  // A replay during a shake keeps the first home, or the displaced position would become the
  // resting place.
  if (!playing()) home_ = rect->anchoredPosition();
  left_ = seconds;
}

void Shake::Update() {
  if (!playing()) return;
  RectTransform* rect = RectTransform::Of(gameObject());
  if (!rect) return;
  left_ -= Time::unscaledDeltaTime();
  if (left_ <= 0) {
    left_ = 0;
    rect->SetAnchoredPosition(home_);
    return;
  }
  const float t = seconds - left_;
  // Halfway through, an amplitude of 18 has faded to 9.
  const float swing = amplitude * (left_ / seconds) * std::sin(2 * kPi * swingsPerSecond * t);
  rect->SetAnchoredPosition({home_.x + swing, home_.y});
}

}  // namespace inkway::game
