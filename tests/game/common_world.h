#pragma once
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenEngine.h"
#include "game/common/Registry.h"

namespace inkway::test {

// An engine with the main tween engine and the animation runtimes ticking in
// its frame loop, as the game runs them.
struct CommonWorld {
  CommonWorld() {
    Time::Reset();
    TweenEngine::Main().Clear();
    TweenEngine::Main().AttachTo(engine);
    AnimationSystem::Main().Clear();
    AnimationSystem::Main().AttachTo(engine);
  }
  ~CommonWorld() {
    TweenEngine::Main().Clear();
    AnimationSystem::Main().Clear();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
  }
  // Frames for `seconds` of game time at 60 frames a second.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
  // Declared before the engine, so the components' destruction hooks still
  // find the slots they empty.
  game::Registry registry;
  game::Registry::Scope registryScope{registry};
  Engine engine;
  Scene& scene = engine.scene();
};

}  // namespace inkway::test
