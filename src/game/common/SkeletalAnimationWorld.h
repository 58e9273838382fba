#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"
#include "engine/scene/Component.h"

namespace inkway {
class AnimationState;
class RectTransform;
class SkeletonComponent;
}  // namespace inkway

namespace inkway::game {

// Plays a named skeletal animation with a callback for its start and one for
// its completion, kept in two tables by animation name and answered from the
// runtime's notifications. Sits on the skeleton's object or above it.
//
// Timing follows the runtime: the start of an animation is reported inside
// the set call, before this component stores the callbacks passed with it,
// so a start callback takes effect from the next start of that name.
class SkeletalAnimationWorld : public Component {
 public:
  using Callback = std::function<void()>;
  const char* TypeName() const override { return "SkeletalAnimationWorld"; }

  std::map<std::string, Callback> callBackEndDic;
  std::map<std::string, Callback> callBackStartDic;
  std::function<void(const AnimationEvent&)> onEventAction;

  // The skeleton component on this object, else the first among its
  // children; cached once found. May be none.
  SkeletonComponent* thisSkeletonControl();
  RectTransform* thisRect();

  void SetAnimation(const std::string& animationName, bool loop, Callback completeAnimation,
                    Callback startAnimation);
  // The skin change, then the set; `removeCallBack` has no effect.
  void SetAnimation(const std::string& skinName, const std::string& animationName, bool loop,
                    Callback completeAnimation, Callback startAnimation, bool removeCallBack);
  void ChangeSkin(const std::string& skinName) { SetSkin(skinName); }
  void SetSkin(const std::string& skinName);
  void SetSkeletonData(std::shared_ptr<const SkeletonData> asset);
  // Drops whatever is stored under `anim` in both tables. Callbacks cannot
  // be compared, so `callBack` only documents the caller's intent.
  void RemoveCallBack(const std::string& anim, const Callback& callBack);

  bool addEvent() const { return addEvent_; }

  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void Subscribe();
  void SubscribeHandlers();
  void wait();
  bool ApplySkin(const std::string& skinName);
  bool SetOnTrack(const std::string& animationName, bool loop, Callback complete, Callback start);
  void AddCallBack(const std::string& anim, Callback callBack);
  void AddStartCallBack(const std::string& anim, Callback callBack);
  void OnAnimationStart(TrackEntry& entry);
  void OnAnimationComplete(TrackEntry& entry);
  void OnAnimationEvent(TrackEntry& entry, const AnimationEvent& e);
  void Unsubscribe();

  Handle ske;
  Handle _rect;
  bool addEvent_ = false;
  // Listener ids on the animation state they were added to.
  AnimationState* subscribedState_ = nullptr;
  std::vector<int> listenerIds_;
};

}  // namespace inkway::game
