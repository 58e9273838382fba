#pragma once
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonData.h"

namespace inkway {

// One animation playing on one track of an animation state.
class TrackEntry {
 public:
  TrackEntry(const Animation& animation, int track, bool loop)
      : animation_(&animation), track_(track), loop_(loop) {}

  const Animation& animation() const { return *animation_; }
  const std::string& animationName() const { return animation_->name; }
  int trackIndex() const { return track_; }
  bool loop() const { return loop_; }
  float timeScale = 1;

  // Seconds since the entry was set (scaled), and the matching time inside
  // the animation: wrapped when looping, held at the end when not.
  float trackTime() const { return static_cast<float>(trackTime_); }
  float animationTime() const;
  // A one-shot that reached its end, or a loop that finished at least once.
  bool IsComplete() const;

 private:
  friend class AnimationState;
  const Animation* animation_;
  int track_;
  bool loop_;
  double trackTime_ = 0;
  int completions_ = 0;
  bool updated_ = false;
};

// An event key reached by a playing animation.
struct AnimationEvent {
  const EventData* data = nullptr;
  float time = 0;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
  const std::string& name() const { return data->name; }
};

}  // namespace inkway
