/*
 * Keeps a current state and the time spent in it, and poses the object from that state's clip.
 * Activation enters the default state, and Update then calls Advance with the frame time. Enter
 * only changes the state and time, so its callers follow it with Apply to show the pose.
 */
#include "engine/render/Animator.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace inkway {

void Animator::SetTrigger(std::string_view name) {
  if (!IsTriggerSet(name)) triggers_.emplace_back(name);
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
  Apply();
  return true;
}

void Animator::OnActivated() {
  triggers_.clear();
  state_.clear();
  EnterDefault();
}

void Animator::EnterDefault() {
  if (!controller || controller->states.empty()) return;
  Enter(controller->defaultState.empty() ? controller->states.front().name
                                         : controller->defaultState);
  Apply();
}

void Animator::Update() {
  Advance(Time::deltaTime());
}

void Animator::Enter(const std::string& state) {
  state_ = state;
  time_ = 0;
}

void Animator::Advance(float dt) {
  if (!controller) return;
  // A controller given after activation starts at its default state.
  if (state_.empty()) EnterDefault();
  // Transitions first: a trigger set this frame shows in this frame's pose.
  for (const auto& tr : controller->transitions) {
    // The first usable transition in list order wins. One that does not fit, or whose target state
    // is missing, leaves its trigger set.
    if (!tr.from.empty() && tr.from != state_) continue;
    if (!IsTriggerSet(tr.trigger) || !controller->Find(tr.to)) continue;
    ResetTrigger(tr.trigger);
    Enter(tr.to);
    Apply();
    // At most one transition is taken per call, and dt is not added, so the new state shows its
    // first pose.
    return;
  }
  const auto* st = controller->Find(state_);
  if (!st) return;
  time_ += dt * speed * st->speed;
  if (st->clip && !st->clip->loop && time_ >= st->clip->length && !st->next.empty() &&
      controller->Find(st->next)) {
    // The excess carries over so chained clips keep time: length 1 left at 1.1 starts the next
    // state at 0.1.
    const float over = time_ - st->clip->length;
    Enter(st->next);
    time_ = over;
  }
  Apply();
}

void Animator::Apply() {
  const auto* st = controller ? controller->Find(state_) : nullptr;
  if (st && st->clip) st->clip->Sample(*transform(), time_);
}

}  // namespace inkway
