#include "engine/anim/Animator.h"

#include "engine/anim/AnimationError.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace inkway {

void Animator::SetTrigger(const std::string& name) {
  if (controller && controller->HasTrigger(name)) triggers_.insert(name);
}

void Animator::ResetTrigger(const std::string& name) { triggers_.erase(name); }

void Animator::Play(const std::string& state) {
  if (!controller || !controller->FindState(state)) return;
  state_ = state;
  entry_.reset();
  needsStart_ = true;
}

void Animator::OnActivated() {
  triggers_.clear();
  state_.clear();
  if (controller) Play(controller->defaultState);
  AnimationSystem::Main().Add(*this);
}

void Animator::OnDeactivated() { AnimationSystem::Main().Remove(*this); }

SkeletonComponent* Animator::FindSkeleton() const {
  if (auto* s = gameObject()->GetComponent<SkeletonComponent>()) return s;
  return gameObject()->GetComponentInChildren<SkeletonComponent>();
}

void Animator::Evaluate() {
  if (!controller) return;
  if (needsStart_) StartStateAnimation();
  const AnimatorController::State* current = controller->FindState(state_);
  if (!current) return;
  if (!current->next.empty()) {
    auto entry = entry_.lock();
    if (entry && entry->IsComplete()) {
      Play(current->next);
      StartStateAnimation();
      return;
    }
  }
  for (const auto& t : controller->transitions) {
    if ((t.from == "*" || t.from == state_) && triggers_.count(t.trigger)) {
      triggers_.erase(t.trigger);
      Play(t.to);
      StartStateAnimation();
      return;
    }
  }
}

void Animator::StartStateAnimation() {
  const AnimatorController::State* s = controller->FindState(state_);
  SkeletonComponent* skeleton = FindSkeleton();
  // Without a skeleton yet (it wakes after us) the start waits for the next frame.
  if (!s || !skeleton || !skeleton->animationState()) return;
  needsStart_ = false;
  if (s->animation.empty()) return;
  try {
    entry_ = skeleton->animationState()->SetAnimation(track, s->animation, s->loop);
  } catch (const AnimationError& e) {
    Log::Error(e.what());
  }
}

}  // namespace inkway
