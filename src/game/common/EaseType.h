#pragma once

#include "engine/tween/Ease.h"

namespace inkway::game {

// The game's seven easing names for TweenControl::Move; each picks the
// tweening library's curve of the same name.
enum class EaseType {
  Linear = 0,
  OutBack = 1,
  InBack = 2,
  InOutBack = 3,
  InOutQuad = 4,
  InQuad = 5,
  OutQuad = 6
};

constexpr Ease ToEase(EaseType e) {
  switch (e) {
    case EaseType::Linear:
      return Ease::Linear;
    case EaseType::OutBack:
      return Ease::OutBack;
    case EaseType::InBack:
      return Ease::InBack;
    case EaseType::InOutBack:
      return Ease::InOutBack;
    case EaseType::InOutQuad:
      return Ease::InOutQuad;
    case EaseType::InQuad:
      return Ease::InQuad;
    case EaseType::OutQuad:
      return Ease::OutQuad;
  }
  return Ease::Linear;
}

}  // namespace inkway::game
