#pragma once
#include <memory>
#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"

namespace inkway {

class Component;

// What the world skeleton (SkeletonAnimation) and the UI skeleton
// (SkeletonGraphic) share: skeleton data, the posed skeleton and its
// animation state. Found on an object with GetComponent<SkeletonComponent>().
//
// The component initialises itself when it is created; until it has data
// it has no skeleton and no animation state.
class SkeletonComponent {
 public:
  virtual ~SkeletonComponent() = default;

  // Set before the component wakes, or through SetSkeletonData.
  std::shared_ptr<const SkeletonData> skeletonDataAsset;
  std::string initialSkinName;    // empty: the default skin
  std::string startingAnimation;  // played on track 0 at initialisation, if set
  bool startingLoop = false;
  float timeScale = 1;
  bool unscaledTime = false;  // advance on unscaled time (menus shown while paused)

  bool valid() const { return skeleton_ != nullptr; }
  Skeleton* skeleton() const { return skeleton_.get(); }
  AnimationState* animationState() const { return state_.get(); }

  // Builds the skeleton and a fresh animation state from the data. Without
  // `overwrite` an already valid component is left as it is. A new state
  // has no listeners: whoever listened must subscribe again.
  void Initialize(bool overwrite);
  void SetSkeletonData(std::shared_ptr<const SkeletonData> data);

  // One frame: advance the animation state, pose the skeleton, derive world transforms.
  void Advance(float dt);

  // The component this skeleton belongs to.
  virtual Component& owner() = 0;

 private:
  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;
};

}  // namespace inkway
