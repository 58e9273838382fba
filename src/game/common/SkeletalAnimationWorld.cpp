/*
 * Plays skeleton animations on track 0 and passes their start, complete and event signals to game
 * callbacks. The skeleton is looked up on demand, and listeners go onto its animation state at
 * creation or, when that state is not there yet, at the end of the frame. Start and complete
 * callbacks are kept by animation name, so a listener finds its callback from the track entry.
 * Swapping the skeleton data moves the listeners to the new state, while the stored callbacks
 * stay.
 */
#include "game/common/SkeletalAnimationWorld.h"

#include "engine/anim/AnimationError.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace inkway::game {

// Looks on this object first, then among its children. The find is kept as a handle, so a
// destroyed skeleton stops resolving and the next call searches again.
SkeletonComponent* SkeletalAnimationWorld::thisSkeletonControl() {
  if (auto* cached = dynamic_cast<SkeletonComponent*>(ObjectRegistry::Resolve(ske))) return cached;
  SkeletonComponent* found = gameObject()->GetComponent<SkeletonComponent>();
  if (!found) found = gameObject()->GetComponentInChildren<SkeletonComponent>();
  ske = found ? found->owner().GetHandle() : Handle{};
  return found;
}

RectTransform* SkeletalAnimationWorld::thisRect() {
  if (auto* cached = static_cast<RectTransform*>(ObjectRegistry::Resolve(_rect))) return cached;
  RectTransform* rt = RectTransform::Of(gameObject());
  _rect = rt ? rt->GetHandle() : Handle{};
  return rt;
}

void SkeletalAnimationWorld::OnCreated() {
  Subscribe();
}

void SkeletalAnimationWorld::OnDestroyed() {
  Unsubscribe();
}

void SkeletalAnimationWorld::Subscribe() {
  // Without a skeleton no retry is scheduled. The flag keeps a second call from adding the
  // listeners twice.
  if (!thisSkeletonControl() || addEvent_) return;
  try {
    SubscribeHandlers();
    addEvent_ = true;
  } catch (const AnimationError&) {
    // SubscribeHandlers throws before it adds a listener, so the retry starts with nothing half
    // registered.
    wait();
  }
}

// Complete, then start, then event. Throws while the skeleton component has
// no animation state yet (it may wake after this component does).
void SkeletalAnimationWorld::SubscribeHandlers() {
  SkeletonComponent* sk = thisSkeletonControl();
  AnimationState* state = sk ? sk->animationState() : nullptr;
  if (!state) throw AnimationError("the skeleton component has no animation state");
  // Listener ids mean something only to the state that issued them, so those of another state are
  // dropped.
  if (state != subscribedState_) listenerIds_.clear();
  subscribedState_ = state;
  const Handle self = GetHandle();
  // Captures the handle by value, so the check can run before `this` is touched, even if the
  // component is gone.
  auto alive = [self] { return ObjectRegistry::Resolve(self) != nullptr; };
  listenerIds_.push_back(state->AddCompleteListener([this, alive](TrackEntry& e) {
    if (alive()) OnAnimationComplete(e);
  }));
  listenerIds_.push_back(state->AddStartListener([this, alive](TrackEntry& e) {
    if (alive()) OnAnimationStart(e);
  }));
  listenerIds_.push_back(
      state->AddEventListener([this, alive](TrackEntry& e, const AnimationEvent& ev) {
        if (alive()) OnAnimationEvent(e, ev);
      }));
}

// One retry once the frame is over, when every component of the frame has woken.
void SkeletalAnimationWorld::wait() {
  AnimationSystem::Main().CallAtEndOfFrame({this, [this] {
                                              try {
                                                SubscribeHandlers();
                                                addEvent_ = true;
                                              } catch (const AnimationError&) {
                                                // A second failure is only logged; addEvent_ stays
                                                // false, so a later Subscribe can still try.
                                                Log::Info("add fail!!");
                                              }
                                            }});
}

void SkeletalAnimationWorld::Unsubscribe() {
  // Resolves the stored handle directly, since a fresh search could return a skeleton that was
  // never subscribed to.
  SkeletonComponent* sk = dynamic_cast<SkeletonComponent*>(ObjectRegistry::Resolve(ske));
  // subscribedState_ is used only while a live skeleton still holds that same state.
  if (sk && sk->animationState() == subscribedState_)
    for (int id : listenerIds_) subscribedState_->RemoveListener(id);
  listenerIds_.clear();
  subscribedState_ = nullptr;
}

// Callers must have checked that the skeleton and its state exist. Callbacks are stored only after
// the animation is accepted, so a failed call leaves the earlier ones in place.
bool SkeletalAnimationWorld::SetOnTrack(const std::string& animationName, bool loop,
                                        Callback complete, Callback start) {
  try {
    thisSkeletonControl()->animationState()->SetAnimation(0, animationName, loop);
  } catch (const AnimationError& e) {
    Log::Error(e.what());
    return false;
  }
  AddCallBack(animationName, std::move(complete));
  AddStartCallBack(animationName, std::move(start));
  return true;
}

void SkeletalAnimationWorld::SetAnimation(const std::string& animationName, bool loop,
                                          Callback completeAnimation, Callback startAnimation) {
  SkeletonComponent* sk = thisSkeletonControl();
  if (!sk || !sk->animationState()) {
    Log::Info("null skeleton");
    return;
  }
  SetOnTrack(animationName, loop, std::move(completeAnimation), std::move(startAnimation));
}

void SkeletalAnimationWorld::SetAnimation(const std::string& skinName,
                                          const std::string& animationName, bool loop,
                                          Callback completeAnimation, Callback startAnimation,
                                          bool /*removeCallBack*/) {
  // A skin that cannot be set also stops the animation change, and the callbacks stay as they
  // were.
  if (!ApplySkin(skinName)) return;
  SetOnTrack(animationName, loop, std::move(completeAnimation), std::move(startAnimation));
}

void SkeletalAnimationWorld::SetSkin(const std::string& skinName) {
  ApplySkin(skinName);
}

bool SkeletalAnimationWorld::ApplySkin(const std::string& skinName) {
  SkeletonComponent* sk = thisSkeletonControl();
  if (!sk || !sk->skeleton() || !sk->animationState()) {
    Log::Info("null skeleton");
    return false;
  }
  try {
    sk->skeleton()->SetSkin(skinName);
  } catch (const AnimationError& e) {
    Log::Error(e.what());
    return false;
  }
  // The order matters: slots return to the setup pose to pick up the new skin, the current
  // animation is applied over that, and world transforms are computed last from the result.
  sk->skeleton()->SetSlotsToSetupPose();
  sk->animationState()->Apply(*sk->skeleton());
  sk->skeleton()->UpdateWorldTransform();
  return true;
}

void SkeletalAnimationWorld::SetSkeletonData(std::shared_ptr<const SkeletonData> asset) {
  SkeletonComponent* sk = thisSkeletonControl();
  if (!sk) {
    Log::Info("null skeleton");
    return;
  }
  // Must come before the swap, because it compares the skeleton's current state with the
  // subscribed one.
  Unsubscribe();
  sk->SetSkeletonData(std::move(asset));
  // Left set, this flag would make Subscribe return at once and the new state would get no
  // listeners.
  addEvent_ = false;
  Subscribe();
}

// Drops both the start and the complete callback of the animation; the callback passed in is not
// compared.
void SkeletalAnimationWorld::RemoveCallBack(const std::string& anim, const Callback&) {
  callBackEndDic.erase(anim);
  callBackStartDic.erase(anim);
}

void SkeletalAnimationWorld::AddCallBack(const std::string& anim, Callback callBack) {
  // An empty callback also replaces the earlier one, and the handlers then skip it.
  callBackEndDic[anim] = std::move(callBack);
}

void SkeletalAnimationWorld::AddStartCallBack(const std::string& anim, Callback callBack) {
  callBackStartDic[anim] = std::move(callBack);
}

void SkeletalAnimationWorld::OnAnimationStart(TrackEntry& entry) {
  auto it = callBackStartDic.find(entry.animationName());
  // A copy: the callback may store a new one under the same name.
  if (it != callBackStartDic.end() && it->second) Callback(it->second)();
}

// The entry stays in the table after the call, so the callback runs at each later completion until
// it is replaced or removed.
void SkeletalAnimationWorld::OnAnimationComplete(TrackEntry& entry) {
  auto it = callBackEndDic.find(entry.animationName());
  if (it != callBackEndDic.end() && it->second) Callback(it->second)();
}

void SkeletalAnimationWorld::OnAnimationEvent(TrackEntry&, const AnimationEvent& e) {
  if (onEventAction) onEventAction(e);
}

}  // namespace inkway::game
