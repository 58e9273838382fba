#include "engine/anim/SkeletonComponent.h"

#include "engine/anim/AnimationError.h"
#include "engine/log/Log.h"

namespace inkway {

void SkeletonComponent::Initialize(bool overwrite) {
  if (valid() && !overwrite) return;
  state_.reset();
  skeleton_.reset();
  if (!skeletonDataAsset) return;
  skeleton_ = std::make_unique<Skeleton>(skeletonDataAsset);
  state_ = std::make_unique<AnimationState>(skeletonDataAsset);
  // Bad names in scene settings are reported, and the skeleton still shows.
  try {
    if (!initialSkinName.empty()) skeleton_->SetSkin(initialSkinName);
    if (!startingAnimation.empty()) state_->SetAnimation(0, startingAnimation, startingLoop);
  } catch (const AnimationError& e) {
    Log::Error(e.what());
  }
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
}

void SkeletonComponent::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
  skeletonDataAsset = std::move(data);
  Initialize(true);
}

void SkeletonComponent::Advance(float dt) {
  if (!valid()) return;
  state_->Update(dt * timeScale);
  // A listener may have replaced the data meanwhile.
  if (!valid()) return;
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
}

}  // namespace inkway
