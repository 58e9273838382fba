/*
 * Shows a message on a countdown, with the alpha derived from the time left.
 */
#include "game/ui/Toast.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

namespace inkway::game {

void Toast::Show(const std::string& message, float seconds) {
  // During a fade the colours hold reduced alphas, so the base is read only while idle, after Hide
  // has restored it.
  if (!showing()) {
    if (label) labelAlpha_ = label->color.a;
    if (background) backgroundAlpha_ = background->color.a;
  }
  message_ = message;
  if (label) label->SetText(message);
  // Leaves room for both fades: 0.1 s with a 0.2 s fade becomes 0.4 s.
  total_ = left_ = std::max(seconds, 2 * fadeSeconds);
  SetAlpha(0);
  gameObject()->SetActive(true);
  Log::Info("toast : " + message);
}

void Toast::Hide() {
  if (!gameObject()->activeSelf()) return;
  left_ = 0;
  SetAlpha(1);
  gameObject()->SetActive(false);
}

void Toast::Update() {
  if (!showing()) return;
  left_ -= Time::unscaledDeltaTime();
  if (left_ <= 0) {
    Hide();
    return;
  }
  // With 1.2 s in total and 1.1 s left, in is 0.5 and out is 5.5, so the alpha is half.
  const float in = (total_ - left_) / fadeSeconds, out = left_ / fadeSeconds;
  SetAlpha(std::clamp(std::min(in, out), 0.0f, 1.0f));
}

void Toast::SetAlpha(float a) {
  if (label) label->color.a = labelAlpha_ * a;
  if (background) background->color.a = backgroundAlpha_ * a;
}

}  // namespace inkway::game
