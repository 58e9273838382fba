#pragma once
#include "engine/core/Math.h"

namespace inkway {

// The keys the game listens to.
enum class KeyCode { R, Escape, F11 };

// One pointer: the left mouse button or the first touch. Screen positions
// are pixels with the origin at the bottom left, y up.
class Input {
 public:
  static bool GetMouseButtonDown(int button) { return button == 0 && s_.down; }
  static bool GetMouseButton(int button) { return button == 0 && s_.held; }
  static bool GetMouseButtonUp(int button) { return button == 0 && s_.up; }
  static Vec3 mousePosition() { return Vec3{s_.pos.x, s_.pos.y, 0}; }
  static bool multiTouchEnabled() { return false; }
  // True in the frame after the key went down.
  static bool GetKeyDown(KeyCode key) { return (s_.keysDown & Bit(key)) != 0; }

  // Backend and script side. Events gathered during a frame are applied by
  // BeginFrame: a press and a release in one frame count as both.
  static void PointerDown(Vec2 screenPos);
  static void PointerMove(Vec2 screenPos);
  static void PointerUp(Vec2 screenPos);
  static void KeyDown(KeyCode key) { s_.pendingKeys |= Bit(key); }
  static void BeginFrame();
  static void Reset();

 private:
  struct State {
    bool down = false, held = false, up = false;
    Vec2 pos{};
    bool pendingDown = false, pendingUp = false, physicallyHeld = false;
    unsigned keysDown = 0, pendingKeys = 0;
  };
  static unsigned Bit(KeyCode key) { return 1u << static_cast<unsigned>(key); }
  static State s_;
};

}  // namespace inkway
