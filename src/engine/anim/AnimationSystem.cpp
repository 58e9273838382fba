/*
 * Holds the list of skeleton components to advance and the callbacks waiting for the end of the
 * frame. The engine's hooks drive both: Tick resolves the handles and advances each component with
 * scaled or unscaled time, and EndOfFrame later runs the callbacks.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Engine.h"
#include "engine/time/Time.h"

namespace inkway {

AnimationSystem& AnimationSystem::Main() {
  static AnimationSystem system;
  return system;
}

void AnimationSystem::AttachTo(Engine& engine) {
  // The hooks capture `this`, so the system must outlive their use by the engine.
  engine.afterLate.push_back([this](float dt) { Tick(dt, Time::unscaledDeltaTime()); });
  engine.endOfFrame.push_back([this] { EndOfFrame(); });
}

namespace {
void AddOnce(std::vector<Handle>& list, Handle h) {
  // A component listed twice would advance twice in one frame.
  if (std::find(list.begin(), list.end(), h) == list.end()) list.push_back(h);
}
void Drop(std::vector<Handle>& list, Handle h) {
  std::erase(list, h);
}
}  // namespace

void AnimationSystem::Add(SkeletonComponent& s) {
  AddOnce(skeletons_, s.owner().GetHandle());
}
void AnimationSystem::Remove(SkeletonComponent& s) {
  Drop(skeletons_, s.owner().GetHandle());
}

void AnimationSystem::CallAtEndOfFrame(TweenCallback callback) {
  endOfFrame_.push_back(std::move(callback));
}

void AnimationSystem::Tick(float dt, float unscaledDt) {
  std::erase_if(skeletons_, [](Handle h) { return !ObjectRegistry::Resolve(h); });
  // A copy: listeners may add or remove components as they run.
  const std::vector<Handle> skeletons = skeletons_;
  // Resolved again for each handle, since a listener run earlier in this loop may have destroyed
  // the object.
  for (Handle h : skeletons)
    if (auto* s = dynamic_cast<SkeletonComponent*>(ObjectRegistry::Resolve(h)))
      s->Advance(s->unscaledTime ? unscaledDt : dt);
}

void AnimationSystem::EndOfFrame() {
  std::vector<TweenCallback> due;
  // Emptying the member list first keeps a callback that queues another from growing the vector
  // being walked.
  due.swap(endOfFrame_);
  for (const TweenCallback& cb : due) cb.Invoke();
}

void AnimationSystem::Clear() {
  skeletons_.clear();
  endOfFrame_.clear();
}

}  // namespace inkway
