#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace inkway {

class GameObject;

// What a pointer handler is told about the pointer.
struct PointerEventData {
  Vec2 position{};                  // screen pixels, bottom-left origin, y up
  Vec2 canvasPosition{};            // the same point in canvas units
  Vec2 pressPosition{};             // screen pixels where the press began
  bool pressed = false;             // the pointer is held
  Ref<GameObject> pointerEnter;     // the topmost element under the pointer
  Ref<GameObject> pointerPress;     // the object that took the press
  Ref<GameObject> rawPointerPress;  // the topmost element at the press
};

}  // namespace inkway
