#include "engine/time/Time.h"

namespace inkway {

Time::State Time::s_{};

int Time::BeginFrame(float unscaledDt) {
  s_.unscaledDeltaTime = unscaledDt;
  s_.deltaTime = unscaledDt * s_.timeScale;
  s_.unscaledTime += unscaledDt;
  s_.time += s_.deltaTime;
  s_.frameCount++;
  s_.accumulator += s_.deltaTime;
  int steps = 0;
  // A small epsilon keeps 1/60 s frames from drifting a step late.
  while (s_.accumulator + 1e-9 >= s_.fixedDeltaTime && steps < kMaxStepsPerFrame) {
    s_.accumulator -= s_.fixedDeltaTime;
    steps++;
  }
  // A long stall must not turn into a spiral of catch-up frames.
  if (steps == kMaxStepsPerFrame && s_.accumulator > s_.fixedDeltaTime) s_.accumulator = 0;
  return steps;
}

void Time::Reset() {
  s_ = State{};
}

}  // namespace inkway
