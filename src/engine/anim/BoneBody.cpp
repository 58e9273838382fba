#include "engine/anim/BoneBody.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace inkway {

void BoneBody::FixedUpdate() {
  SkeletonAnimation* s = skeleton.Get();
  auto* body = gameObject()->GetComponent<Rigidbody2D>();
  if (!s || !s->skeleton() || !body) return;
  const Bone* bone = s->skeleton()->FindBone(boneName);
  if (!bone) return;
  body->MovePosition(s->BoneWorldPosition(*bone).xy());
  if (followRotation) {
    // No rotation move exists: an angular velocity that closes the gap in
    // one step does the same, and is set again every step.
    const float gap = WrapAngle180(s->BoneWorldRotation(*bone) - body->rotation());
    body->SetAngularVelocity(gap / Time::fixedDeltaTime());
  }
}

}  // namespace inkway
