/*
 * Resolves the owner's handle kept in a dying joint's or fixture's user data and makes a surviving
 * owner forget it; a wheel joint already holding another b2Joint keeps that one.
 */
#include "engine/physics/DestructionListener.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/WheelJoint2D.h"

namespace inkway {

void DestructionListener::SayGoodbye(b2Joint* joint) {
  if (auto* j =
          static_cast<WheelJoint2D*>(ObjectRegistry::Resolve(Handle{joint->GetUserData().pointer})))
    if (reinterpret_cast<b2Joint*>(j->joint_) == joint) j->joint_ = nullptr;
}

void DestructionListener::SayGoodbye(b2Fixture* fixture) {
  if (auto* c =
          static_cast<Collider2D*>(ObjectRegistry::Resolve(Handle{fixture->GetUserData().pointer})))
    c->ForgetFixtures();
}

}  // namespace inkway
