#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/time/FrameProfile.h"

namespace inkway {

// One frame, in this order:
//  1. pre-frame systems (the main-thread dispatcher drains here)
//  2. input
//  3. start hooks of components not yet started
//  4. fixed steps: fixed-step hooks -> fixed systems (physics step, then
//     contact notifications) -> flush destroyed objects
//  5. per-frame hooks
//  6. after-update systems (tweens, delayed calls)
//  7. late hooks, then after-late systems (animation runtimes)
//  8. render
//  9. end-of-frame destruction
// Systems are plain callbacks so the scene layer knows nothing of physics,
// tweens or rendering.
class Engine {
 public:
  Engine();
  ~Engine();

  Scene& scene() { return *scene_; }

  std::vector<std::function<void()>> preFrame;                               // 1
  std::vector<std::function<void()>> input;                                  // 2
  std::vector<std::function<void(float dt)>> fixedStep;                      // 4, after the hooks
  std::vector<std::function<void()>> afterFixedStep;                         // 4, contacts
  std::vector<std::function<void(float dt, float unscaledDt)>> afterUpdate;  // 6
  std::vector<std::function<void(float dt)>> afterLate;                      // 7
  std::function<void()> render;                                              // 8
  std::vector<std::function<void()>> endOfFrame;                             // 9, after destruction

  // Runs one frame of `unscaledDt` seconds (headless: exactly 1/60).
  void Frame(float unscaledDt);
  void SetFocus(bool focused);
  int64_t frame() const { return frames_; }

  // Where each frame's time went. The renderer adds its own phases to the
  // frame in progress through split().
  const FrameProfile& profile() const { return profile_; }
  FrameSplit& split() { return split_; }

 private:
  std::unique_ptr<Scene> scene_;
  int64_t frames_ = 0;
  FrameProfile profile_;
  FrameSplit split_;
};

}  // namespace inkway
