#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/render/AnimationClip.h"

namespace inkway {

// The states an Animator moves between, and the named triggers that move it.
// A state plays a skeleton animation on the animator's skeleton, a keyframed
// clip on its object, or both; a named trigger moves from one state (any
// state when `from` is empty or "*") to another; a state whose one-shot
// animation or clip ends moves on to its `next`, if it names one.
//
// Skeleton states read from JSON (the sprite library builds clip states):
// {"defaultState": s,
//  "states": [{"name": s, "animation": s, "loop": b, "next": s, "speed": f}],
//  "triggers": [s, ...],
//  "transitions": [{"from": s | "*", "trigger": s, "to": s}]}
struct AnimatorController {
  struct State {
    std::string name;
    std::string animation;  // skeleton animation; empty: the skeleton is left as it is
    bool loop = true;       // for the skeleton animation (a clip says its own)
    AnimationClipPtr clip;  // keyframes on the object and its children; may be none
    float speed = 1;
    std::string next;
  };
  struct Transition {
    std::string from, trigger, to;
    bool FromAny() const { return from.empty() || from == "*"; }
  };

  std::string name;
  std::string defaultState;  // empty: the first state
  std::vector<State> states;
  std::vector<std::string> triggers;  // also every trigger a transition names
  std::vector<Transition> transitions;

  const State* Find(const std::string& state) const;
  const State* FindState(const std::string& state) const { return Find(state); }
  bool HasTrigger(const std::string& trigger) const;

  // Faults throw AnimationDataError naming the file and place.
  static std::shared_ptr<const AnimatorController> Read(const nlohmann::json& root,
                                                        const std::string& file);
  static std::shared_ptr<const AnimatorController> ReadFile(const std::filesystem::path& path);
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace inkway
