#pragma once
#include <vector>

#include "engine/scene/Object.h"
#include "engine/tween/TweenCallback.h"

namespace inkway {

// A timeline of intervals and callbacks, built first and then handed to
// TweenEngine::Play. Callbacks run in order as time reaches them; the
// completion callback runs once after the last step.
class Sequence {
 public:
  struct Step {
    float duration = 0;  // an interval when callback is empty
    TweenCallback callback;
  };

  // Negative or NaN intervals count as zero.
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(TweenCallback callback);
  Sequence& OnComplete(TweenCallback callback);
  // The object that KillTarget finds this sequence by.
  Sequence& SetTarget(Handle target);
  // Advance on unscaled time, unaffected by the time scale.
  Sequence& SetIgnoreTimeScale(bool on);

  const std::vector<Step>& steps() const { return steps_; }

 private:
  friend class TweenEngine;
  std::vector<Step> steps_;
  TweenCallback onComplete_;
  Handle target_;
  bool ignoreTimeScale_ = false;
};

}  // namespace inkway
