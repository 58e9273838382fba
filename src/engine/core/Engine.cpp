#include "engine/core/Engine.h"

#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace inkway {

Engine::Engine() : scene_(std::make_unique<Scene>()) {
  Scene::SetCurrent(scene_.get());
}

Engine::~Engine() {
  if (Scene::Current() == scene_.get()) Scene::SetCurrent(nullptr);
  scene_.reset();
}

void Engine::Frame(float unscaledDt) {
  for (auto& f : preFrame) f();
  Input::BeginFrame();
  for (auto& f : input) f();
  const int steps = Time::BeginFrame(unscaledDt);
  scene_->RunStarts();
  for (int i = 0; i < steps; ++i) {
    Time::SetInFixedStep(true);
    scene_->RunFixedUpdate();
    for (auto& f : fixedStep) f(Time::fixedDeltaTime());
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
}

void Engine::SetFocus(bool focused) {
  scene_->RunFocusChanged(focused);
}

}  // namespace inkway
