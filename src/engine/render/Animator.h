// NOTE FROM THE LEAD (remove this line): the tween/anim engineer already built `Animator` with
// named triggers in src/engine/anim (Animator.h, AnimatorController.h) on branch `tween`, landing
// on main soon. Two classes named inkway::Animator would break the link. Please drop this render
// version and use theirs (rebase on main); say so in your report.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/AnimatorController.h"
#include "engine/scene/Component.h"

namespace inkway {

// Plays an AnimatorController's states on its object. Activating the object
// starts again from the default state with no triggers set (hiding and
// showing a pedestrian restarts its walk). A trigger stays set until a
// transition uses it or ResetTrigger clears it.
class Animator : public Component {
 public:
  const char* TypeName() const override { return "Animator"; }

  AnimatorControllerPtr controller;
  float speed = 1;

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  // Jumps to a state now; false when the controller has no such state.
  bool Play(std::string_view state);
  const std::string& currentState() const { return state_; }
  float stateTime() const { return time_; }
  // Advances by dt seconds, takes transitions and applies the clip.
  void Advance(float dt);

  void OnActivated() override;
  void Update() override;

 private:
  void Enter(const std::string& state);
  void EnterDefault();
  void Apply();
  std::string state_;
  float time_ = 0;
  std::vector<std::string> triggers_;
};

}  // namespace inkway
