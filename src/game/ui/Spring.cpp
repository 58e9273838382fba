/*
 * Pulls a value toward its target with a damped spring force.
 */
#include "game/ui/Spring.h"

#include "engine/time/Time.h"

namespace inkway::game {

void Spring::Update(float dt) {
  const float acceleration = -d * v - k * (x - target);
  v = v + acceleration * dt;
  // With x 0.1 above target, v 0, k 100, d 10 and dt 0.02, v becomes -0.2 and x drops by 0.004.
  x = x + v * dt;
}

void Spring::Update() {
  Update(Time::deltaTime());
}

void Spring::Pull(float force, float stiffness, float dampening) {
  k = stiffness;
  d = dampening;
  x += force;
}

void Spring::ResetValue() {
  v = 0;
  x = target;
}

}  // namespace inkway::game
