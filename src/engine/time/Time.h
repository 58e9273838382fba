#pragma once
#include <cstdint>

namespace inkway {

// The frame clock, read like a global by components.
class Time {
 public:
  static float deltaTime() { return s_.deltaTime; }
  static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
  static float fixedDeltaTime() { return s_.fixedDeltaTime; }
  static double time() { return s_.time; }
  static double unscaledTime() { return s_.unscaledTime; }
  static int64_t frameCount() { return s_.frameCount; }
  static float timeScale() { return s_.timeScale; }
  static void SetTimeScale(float s) { s_.timeScale = s < 0 ? 0 : s; }
  static int targetFrameRate() { return s_.targetFrameRate; }
  static void SetTargetFrameRate(int fps) { s_.targetFrameRate = fps; }
  static void SetFixedDeltaTime(float dt) { s_.fixedDeltaTime = dt; }
  static constexpr int kMaxStepsPerFrame = 8;
  // True while the fixed-step hooks and the physics run.
  static bool inFixedStep() { return s_.inFixedStep; }

  // Engine side: begins a frame of `unscaledDt` seconds and returns how many
  // fixed steps it holds.
  static int BeginFrame(float unscaledDt);
  static void SetInFixedStep(bool on) { s_.inFixedStep = on; }
  static void Reset();

 private:
  struct State {
    float deltaTime = 0, unscaledDeltaTime = 0, fixedDeltaTime = 0.02f;
    double time = 0, unscaledTime = 0, accumulator = 0;
    int64_t frameCount = 0;
    float timeScale = 1;
    int targetFrameRate = -1;
    bool inFixedStep = false;
  };
  static State s_;
};

}  // namespace inkway
