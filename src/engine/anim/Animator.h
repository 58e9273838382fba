// NOTE FROM THE LEAD (remove this note): the render engineer landed `inkway::Animator` (named triggers,
// keyframed clips) in src/engine/render/Animator.h on main first. Two classes named inkway::Animator
// break the build/link. Drop this one (or fold anything it has that the other lacks into
// src/engine/render/Animator) and use the render one; say so in your report.
#pragma once
#include <memory>
#include <set>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/TrackEntry.h"
#include "engine/scene/Component.h"

namespace inkway {

class SkeletonComponent;

// Plays the states of an AnimatorController on the skeleton of its object
// (or the first one among its children), moved by named triggers.
//
// A trigger stays set until a transition from the current state takes it;
// transitions are taken once a frame, when the animation runtimes advance.
// Activating the object restarts the animator in its default state with no
// trigger set. A trigger the controller does not name is ignored.
class Animator : public Component {
 public:
  const char* TypeName() const override { return "Animator"; }

  std::shared_ptr<const AnimatorController> controller;
  int track = 0;

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }
  // Enters `state` at once (its animation starts at the next advance).
  void Play(const std::string& state);
  const std::string& currentState() const { return state_; }

  void OnActivated() override;
  void OnDeactivated() override;

  // Called by the animation system once a frame.
  void Evaluate();

 private:
  SkeletonComponent* FindSkeleton() const;
  void StartStateAnimation();

  std::string state_;
  std::set<std::string> triggers_;
  std::weak_ptr<TrackEntry> entry_;
  bool needsStart_ = false;
};

}  // namespace inkway
