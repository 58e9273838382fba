// NOTE FROM THE LEAD (remove this note): the render engineer landed `inkway::Animator` (named triggers,
// keyframed clips) in src/engine/render/Animator.h on main first. Two classes named inkway::Animator
// break the build/link. Drop this one (or fold anything it has that the other lacks into
// src/engine/render/Animator) and use the render one; say so in your report.
#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace inkway {

// An animator's states and trigger transitions, as data:
// {"defaultState": s,
//  "states": [{"name": s, "animation": s, "loop": b, "next": s}],
//  "triggers": [s, ...],
//  "transitions": [{"from": s | "*", "trigger": s, "to": s}]}
// A state plays its skeleton animation on entry; a state with "next" moves
// there by itself once its one-shot animation completes. "*" is any state.
class AnimatorController {
 public:
  struct State {
    std::string name;
    std::string animation;  // empty: the skeleton is left as it is
    bool loop = true;
    std::string next;
  };
  struct Transition {
    std::string from, trigger, to;
  };

  std::string defaultState;
  std::vector<State> states;
  std::vector<std::string> triggers;
  std::vector<Transition> transitions;

  const State* FindState(const std::string& name) const;
  bool HasTrigger(const std::string& name) const;

  // Faults throw AnimationDataError naming the file and place.
  static std::shared_ptr<const AnimatorController> Read(const nlohmann::json& root,
                                                        const std::string& file);
  static std::shared_ptr<const AnimatorController> ReadFile(const std::filesystem::path& path);
};

}  // namespace inkway
