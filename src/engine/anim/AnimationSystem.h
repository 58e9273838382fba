#pragma once
#include <vector>

#include "engine/scene/Object.h"
#include "engine/tween/TweenCallback.h"

namespace inkway {

class Engine;
class SkeletonComponent;

// Advances the animation runtimes once a frame, after the late hooks: every
// active skeleton advances and poses. Also runs callbacks queued for the end
// of the frame.
class AnimationSystem {
 public:
  static AnimationSystem& Main();
  // Hooks Tick into the after-late phase and EndOfFrame into the frame's end.
  void AttachTo(Engine& engine);

  // Active components register themselves; held by handle, so a destroyed
  // one simply drops out.
  void Add(SkeletonComponent& skeleton);
  void Remove(SkeletonComponent& skeleton);

  // Runs once at the end of the current frame (the next, if called while
  // the end-of-frame callbacks run).
  void CallAtEndOfFrame(TweenCallback callback);

  void Tick(float dt, float unscaledDt);
  void EndOfFrame();
  void Clear();

 private:
  std::vector<Handle> skeletons_;
  std::vector<TweenCallback> endOfFrame_;
};

}  // namespace inkway
