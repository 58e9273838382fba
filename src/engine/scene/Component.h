#pragma once
#include "engine/scene/Object.h"

namespace inkway {

class GameObject;
class Transform;
class Scene;
class Collider2D;
struct Collision2D;

// Base of every behaviour attached to a scene object. Hooks run on the main
// thread only; see Scene for the order.
class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  Scene* scene() const;

  // A disabled component gets no per-frame hooks; its object's state is untouched.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled and on an object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Type name for diagnostics and the "(singleton) " objects.
  virtual const char* TypeName() const { return "Component"; }

  // Created: once, when the object is first active in the hierarchy.
  virtual void OnCreated() {}
  // Each time the component becomes active and enabled.
  virtual void OnActivated() {}
  // Once, before the first per-frame hook.
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnCollisionBegin(const Collision2D&) {}
  virtual void OnTriggerEnter(Collider2D&) {}
  virtual void OnFocusChanged(bool) {}
  virtual void OnDeactivated() {}
  virtual void OnDestroyed() {}
  // Called when the object or an ancestor was moved, rotated, scaled or
  // re-parented by code (not by the physics write-back). Only for components
  // that ask for it with WantTransformEvents.
  virtual void OnTransformChanged() {}

  bool createdCalled() const { return created_; }
  bool started() const { return started_; }

 protected:
  void WantTransformEvents() { wantsTransformEvents_ = true; }
  // For components with no FixedUpdate, Update or LateUpdate, set in the
  // constructor: the frame's loops then pass them by, so the thousands of
  // colliders of a long stroke cost a frame nothing.
  void NoFrameHooks() { wantsFrameHooks_ = false; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class Transform;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool activeNotified_ = false;  // OnActivated delivered and not yet OnDeactivated
  bool wantsTransformEvents_ = false;
  bool wantsFrameHooks_ = true;
  uint64_t creationOrder_ = 0;
};

}  // namespace inkway
