#pragma once
#include <string>

#include "engine/core/Math.h"

namespace inkway {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
  Vec2 point{};
  // Points away from the other collider, towards the one receiving the call.
  Vec2 normal{};
};

// What a receiver learns when a collision with another collider begins.
// Pointers are for the duration of the call only.
struct Collision2D {
  Collider2D* collider = nullptr;       // the other collider
  Collider2D* otherCollider = nullptr;  // the receiver's own collider
  Rigidbody2D* rigidbody = nullptr;     // the other collider's body, may be null
  GameObject* gameObject = nullptr;     // the other collider's object
  Transform* transform = nullptr;
  // Velocity of the other body at the contact minus the receiver's.
  Vec2 relativeVelocity{};
  ContactPoint2D contacts[2];
  int contactCount = 0;

  const std::string& tag() const;
  int layer() const;
  bool CompareTag(std::string_view t) const { return tag() == t; }
  ContactPoint2D GetContact(int i) const { return contacts[i]; }
};

}  // namespace inkway
