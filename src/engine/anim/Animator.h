#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/TrackEntry.h"
#include "engine/scene/Component.h"

namespace inkway {

class SkeletonComponent;

// Plays the states of an AnimatorController on its object: a state's
// skeleton animation on the skeleton of the object (or the first one among
// its children), its clip on the object's transforms. Named triggers move it
// from state to state.
//
// It advances in its per-frame hook. A trigger stays set until a
// transition takes it or ResetTrigger clears it; a trigger the controller
// never names is ignored. Activating the object restarts the animator in its
// default state with no trigger set (hiding and showing a pedestrian
// restarts its walk).
class Animator : public Component {
 public:
  const char* TypeName() const override { return "Animator"; }

  AnimatorControllerPtr controller;
  float speed = 1;
  int track = 0;  // the skeleton track the states play on

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  // Enters `state` now; false when the controller has no such state.
  bool Play(std::string_view state);
  const std::string& currentState() const { return state_; }
  float stateTime() const { return time_; }
  // Takes a transition if a trigger allows one, else advances the state by
  // dt seconds, then poses the clip.
  void Advance(float dt);

  void OnActivated() override;
  void Update() override;

 private:
  SkeletonComponent* FindSkeleton() const;
  void Enter(const std::string& state);
  void EnterDefault();
  bool StateEnded(const AnimatorController::State& s) const;
  void StartSkeletonAnimation();
  void ApplyClip();

  std::string state_;
  float time_ = 0;
  std::vector<std::string> triggers_;
  std::weak_ptr<TrackEntry> entry_;
  bool skeletonPending_ = false;
};

}  // namespace inkway
