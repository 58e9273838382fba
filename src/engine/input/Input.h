#pragma once
#include "engine/core/Math.h"

namespace inkway {

// One pointer: the left mouse button or the first touch. Screen positions
// are pixels with the origin at the bottom left, y up.
class Input {
 public:
  static bool GetMouseButtonDown(int button) { return button == 0 && s_.down; }
  static bool GetMouseButton(int button) { return button == 0 && s_.held; }
  static bool GetMouseButtonUp(int button) { return button == 0 && s_.up; }
  static Vec3 mousePosition() { return Vec3{s_.pos.x, s_.pos.y, 0}; }
  static bool multiTouchEnabled() { return false; }

  // Backend and script side. Events gathered during a frame are applied by
  // BeginFrame: a press and a release in one frame count as both.
  static void PointerDown(Vec2 screenPos);
  static void PointerMove(Vec2 screenPos);
  static void PointerUp(Vec2 screenPos);
  static void BeginFrame();
  static void Reset();

 private:
  struct State {
    bool down = false, held = false, up = false;
    Vec2 pos{};
    bool pendingDown = false, pendingUp = false, physicallyHeld = false;
  };
  static State s_;
};

}  // namespace inkway
