#include "engine/tween/Sequence.h"

namespace inkway {

Sequence& Sequence::AppendInterval(float seconds) {
  steps_.push_back({seconds > 0 ? seconds : 0.0f, {}});
  return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
  // An empty callback would read as an interval of zero; it does nothing either way.
  if (callback) steps_.push_back({0.0f, std::move(callback)});
  return *this;
}

Sequence& Sequence::OnComplete(TweenCallback callback) {
  onComplete_ = std::move(callback);
  return *this;
}

Sequence& Sequence::SetTarget(Handle target) {
  target_ = target;
  return *this;
}

Sequence& Sequence::SetIgnoreTimeScale(bool on) {
  ignoreTimeScale_ = on;
  return *this;
}

}  // namespace inkway
