// NOTE FROM THE LEAD (remove this line): the tween/anim engineer already built `Animator` with
// named triggers in src/engine/anim (Animator.h, AnimatorController.h) on branch `tween`, landing
// on main soon. Two classes named inkway::Animator would break the link. Please drop this render
// version and use theirs (rebase on main); say so in your report.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/AnimationClip.h"

namespace inkway {

// The states an Animator moves between: each plays a clip; a named trigger
// moves from one state (or from any, when `from` is empty) to another; a
// one-shot clip that ends moves on to its state's `next`, if it names one.
struct AnimatorController {
  struct State {
    std::string name;
    AnimationClipPtr clip;
    float speed = 1;
    std::string next;
  };
  struct Transition {
    std::string from;
    std::string trigger;
    std::string to;
  };
  std::string name;
  std::vector<State> states;
  std::string defaultState;  // empty: the first state
  std::vector<Transition> transitions;

  const State* Find(const std::string& state) const {
    for (const State& s : states)
      if (s.name == state) return &s;
    return nullptr;
  }
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace inkway
