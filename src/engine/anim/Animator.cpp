/*
 * Runs a state machine over an AnimatorController. Entering a state resets its time and starts its
 * skeleton animation, and Advance then takes a triggered transition or moves time on, following
 * `next` when the state has ended. ApplyClip poses the object from the state time, while the
 * skeleton animation runs on its own track and is only watched for completion. An empty current
 * state means the animator has not started yet.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimationError.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace inkway {

void Animator::SetTrigger(std::string_view name) {
  const std::string n(name);
  // Stored once however often it is set, so a single transition uses it up.
  if (controller && controller->HasTrigger(n) && !IsTriggerSet(name)) triggers_.push_back(n);
}

void Animator::ResetTrigger(std::string_view name) {
  std::erase_if(triggers_, [&](const std::string& t) { return t == name; });
}

bool Animator::IsTriggerSet(std::string_view name) const {
  return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

bool Animator::Play(std::string_view state) {
  if (!controller || !controller->Find(std::string(state))) return false;
  Enter(std::string(state));
  ApplyClip();
  return true;
}

void Animator::OnActivated() {
  triggers_.clear();
  state_.clear();
  EnterDefault();
}

void Animator::Update() {
  Advance(Time::deltaTime());
}

void Animator::EnterDefault() {
  if (!controller || controller->states.empty()) return;
  Enter(controller->defaultState.empty() ? controller->states.front().name
                                         : controller->defaultState);
  ApplyClip();
}

void Animator::Enter(const std::string& state) {
  state_ = state;
  time_ = 0;
  // Forgets the previous state's entry, so its completion cannot end the new state.
  entry_.reset();
  // Stays set while no skeleton is ready, which makes Advance try again.
  skeletonPending_ = true;
  StartSkeletonAnimation();
}

SkeletonComponent* Animator::FindSkeleton() const {
  if (auto* s = gameObject()->GetComponent<SkeletonComponent>()) return s;
  return gameObject()->GetComponentInChildren<SkeletonComponent>();
}

void Animator::StartSkeletonAnimation() {
  const AnimatorController::State* s = controller ? controller->Find(state_) : nullptr;
  if (!s || s->animation.empty()) {
    skeletonPending_ = false;
    return;
  }
  SkeletonComponent* skeleton = FindSkeleton();
  // A skeleton that wakes after this component gets its animation on the next advance.
  if (!skeleton || !skeleton->animationState()) return;
  // Cleared before the attempt, so a missing animation is logged once and not on each advance.
  skeletonPending_ = false;
  try {
    entry_ = skeleton->animationState()->SetAnimation(track, s->animation, s->loop);
  } catch (const AnimationError& e) {
    Log::Error(e.what());
  }
}

bool Animator::StateEnded(const AnimatorController::State& s) const {
  // The clip decides when a state has both. Without one, an entry that no longer exists, such as
  // one replaced on its track, does not count as ended.
  if (s.clip) return !s.clip->loop && time_ >= s.clip->length;
  auto entry = entry_.lock();
  return entry && !entry->loop() && entry->IsComplete();
}

void Animator::Advance(float dt) {
  if (!controller) return;
  // A controller given after activation starts at its default state.
  if (state_.empty()) EnterDefault();
  if (skeletonPending_) StartSkeletonAnimation();
  // Transitions first: a trigger set this frame shows in this frame's pose.
  for (const auto& t : controller->transitions) {
    // The first matching transition in list order wins, and only its trigger is used up; other
    // triggers stay set for later advances.
    if (!t.FromAny() && t.from != state_) continue;
    if (!IsTriggerSet(t.trigger) || !controller->Find(t.to)) continue;
    ResetTrigger(t.trigger);
    Enter(t.to);
    ApplyClip();
    // The new state is shown at time 0; this step's dt is not applied to it.
    return;
  }
  const AnimatorController::State* s = controller->Find(state_);
  if (!s) return;
  time_ += dt * speed * s->speed;
  if (StateEnded(*s) && !s->next.empty() && controller->Find(s->next)) {
    // Carries the overshoot into the next state, so a clip of length 1 at time 1.25 starts its
    // successor at 0.25. It is computed before Enter, which zeroes the time.
    const float over = s->clip ? time_ - s->clip->length : 0;
    Enter(s->next);
    time_ = over;
  }
  ApplyClip();
}

void Animator::ApplyClip() {
  const AnimatorController::State* s = controller ? controller->Find(state_) : nullptr;
  if (s && s->clip) s->clip->Sample(*transform(), time_);
}

}  // namespace inkway
