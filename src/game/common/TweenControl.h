#pragma once
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenCallback.h"
#include "engine/tween/TweenHandle.h"
#include "game/common/EaseType.h"
#include "game/common/Registry.h"

namespace inkway {
class Transform;
}

namespace inkway::game {

// The one utility for timed work: delayed calls recorded under a transform
// as key, position moves, and cancelling everything recorded under a key.
// Runs on the main tween engine, which the frame loop ticks after the
// per-frame hooks.
//
// A callback may name its owner, `{this, [this] { ... }}`: when the call is
// due and that component has been destroyed, the callback is skipped.
// Destroying a key's object cancels nothing.
class TweenControl : public Component {
 public:
  static constexpr const char* NAME = "Tween Control";
  const char* TypeName() const override { return "TweenControl"; }

  static TweenControl* GetInstance();

  void DelayCall(Transform* trans, float delay, TweenCallback action, TweenCallback onComplete = {},
                 bool ignoreTimeScale = false);
  void Move(Transform* trans, Vec3 targetPoi, float time, TweenCallback onComplete = {},
            EaseType easeType = EaseType::Linear, float delay = 0);
  void KillTween(Transform* trans, bool complete = false);

  // How many calls are recorded under `trans`; -1 when it has no list.
  int RecordedCount(const Transform* trans) const;

 private:
  struct HandleHash {
    size_t operator()(Handle h) const { return std::hash<uint64_t>{}(h.id); }
  };
  void PruneDeadKeys();

  static inline RegistrySlot<TweenControl> _instance;
  // Keyed by handle, so the list of a destroyed object can never be taken
  // for the list of a later object that reuses its memory or slot.
  std::unordered_map<Handle, std::vector<TweenHandle>, HandleHash> tweenDic;
  size_t pruneAt_ = 64;
};

}  // namespace inkway::game
