/*
 * Owns the scene and drives it through each frame, running the registered callbacks between the
 * scene's own hooks. Time decides how many fixed steps a frame gets, possibly none, and the time
 * spent in each phase goes to the profile.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>

#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace inkway {

Engine::Engine() : scene_(std::make_unique<Scene>()) {
  Scene::SetCurrent(scene_.get());
}

Engine::~Engine() {
  // Another scene may have become current since, and that one must stay. Clearing the pointer
  // before the reset keeps it from dangling.
  if (Scene::Current() == scene_.get()) Scene::SetCurrent(nullptr);
  scene_.reset();
}

namespace {
double MsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}
}  // namespace

void Engine::Frame(float unscaledDt) {
  const auto start = std::chrono::steady_clock::now();
  // Cleared at the start because phases add to it during the frame.
  split_ = {};
  for (auto& f : preFrame) f();
  Input::BeginFrame();
  for (auto& f : input) f();
  const int steps = Time::BeginFrame(unscaledDt);
  scene_->RunStarts();
  for (int i = 0; i < steps; ++i) {
    Time::SetInFixedStep(true);
    scene_->RunFixedUpdate();
    const auto physicsStart = std::chrono::steady_clock::now();
    for (auto& f : fixedStep) f(Time::fixedDeltaTime());
    split_.ms[FrameSplit::Physics] += MsSince(physicsStart);
    Time::SetInFixedStep(false);
    for (auto& f : afterFixedStep) f();
    scene_->FlushDestroyed();
  }
  scene_->RunUpdate();
  for (auto& f : afterUpdate) f(Time::deltaTime(), Time::unscaledDeltaTime());
  scene_->RunLateUpdate();
  for (auto& f : afterLate) f(Time::deltaTime());
  if (render) render();
  scene_->FlushDestroyed();
  for (auto& f : endOfFrame) f();
  frames_++;
  const double drawn =
      split_.ms[FrameSplit::World] + split_.ms[FrameSplit::Canvas] + split_.ms[FrameSplit::Present];
  // Logic is whatever remains: a 10 ms frame with 3 ms of physics and 4 ms drawn leaves 3 ms.
  split_.ms[FrameSplit::Logic] =
      std::max(0.0, MsSince(start) - split_.ms[FrameSplit::Physics] - drawn);
  profile_.Add(split_);
}

void Engine::SetFocus(bool focused) {
  scene_->RunFocusChanged(focused);
}

}  // namespace inkway
