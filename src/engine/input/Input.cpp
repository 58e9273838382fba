#include "engine/input/Input.h"

namespace inkway {

Input::State Input::s_{};

void Input::PointerDown(Vec2 p) {
  s_.pos = p;
  if (!s_.physicallyHeld) s_.pendingDown = true;
  s_.physicallyHeld = true;
}

void Input::PointerMove(Vec2 p) {
  s_.pos = p;
}

void Input::PointerUp(Vec2 p) {
  s_.pos = p;
  if (s_.physicallyHeld) s_.pendingUp = true;
  s_.physicallyHeld = false;
}

void Input::BeginFrame() {
  s_.down = s_.pendingDown;
  s_.up = s_.pendingUp;
  // Held is true on the press frame too, and on the release frame only if
  // the press came in the same frame.
  s_.held = s_.physicallyHeld || s_.down;
  if (s_.up && !s_.down) s_.held = false;
  s_.pendingDown = s_.pendingUp = false;
  s_.keysDown = s_.pendingKeys;
  s_.pendingKeys = 0;
}

void Input::Reset() {
  s_ = State{};
}

}  // namespace inkway
