#pragma once
#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/scene/Object.h"

namespace inkway {

// A callback a tween or sequence runs, optionally owned by a scene object or
// component. An owned callback whose owner has been destroyed by the time it
// is due is skipped: a timer must never call into a dead component. A
// callback without an owner always runs.
class TweenCallback {
 public:
  TweenCallback() = default;
  TweenCallback(std::nullptr_t) {}
  template <class F>
  requires(!std::same_as<std::decay_t<F>, TweenCallback> && std::is_invocable_v<F&>)
      TweenCallback(F&& fn)
      : fn_(std::forward<F>(fn)) {}
  template <class F>
  requires std::is_invocable_v<F&> TweenCallback(const Object* owner, F&& fn)
      : fn_(std::forward<F>(fn)),
        owner_(owner ? owner->GetHandle() : Handle{}),
        owned_(owner != nullptr) {}

  explicit operator bool() const { return static_cast<bool>(fn_); }
  Handle owner() const { return owner_; }
  bool OwnerGone() const { return owned_ && ObjectRegistry::Resolve(owner_) == nullptr; }

  // Returns whether the callback ran.
  bool Invoke() const {
    if (!fn_ || OwnerGone()) return false;
    fn_();
    return true;
  }

 private:
  std::function<void()> fn_;
  Handle owner_;
  bool owned_ = false;
};

}  // namespace inkway
