/*
 * Turns a track's running time into a position in its animation: with a duration of 2, time 5
 * gives 1 looped and 2 unlooped.
 */
#include "engine/anim/TrackEntry.h"

#include <cmath>

namespace inkway {

float TrackEntry::animationTime() const {
  const double d = animation_->duration;
  if (d <= 0) return 0;
  if (loop_) return static_cast<float>(std::fmod(trackTime_, d));
  return static_cast<float>(trackTime_ < d ? trackTime_ : d);
}

bool TrackEntry::IsComplete() const {
  return loop_ ? completions_ > 0 : (updated_ && trackTime_ >= animation_->duration);
}

}  // namespace inkway
