#pragma once

namespace inkway::game {

// A damped spring value, stepped once a frame with semi-implicit Euler.
class Spring {
 public:
  Spring(float origin, float stiffness, float dampening)
      : x(origin), k(stiffness), d(dampening), target(origin), v(0), origin(origin) {}

  float x;       // current value
  float k;       // stiffness
  float d;       // damping
  float target;  // rest value
  float v;       // velocity
  float origin;  // as constructed; kept for reference only

  void Update(float dt);
  void OnUpdate(float dt) { Update(dt); }
  // One step of the frame's scaled time.
  void Update();
  void Pull(float force, float stiffness, float dampening);
  float GetValue() const { return x; }
  void ResetValue();
};

}  // namespace inkway::game
