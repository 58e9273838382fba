#pragma once
#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"

namespace inkway {

class Transform;

// Position and angle of a body, degrees counter-clockwise.
struct Pose2D {
  Vec2 position{};
  float angle = 0.0f;
};

// How a transform and a Box2D body frame correspond. A body takes its
// object's world position and rotation; scale, mirroring included, has no
// place in a Box2D body and goes into the baked shapes instead.
class BodyPose {
 public:
  static Pose2D Read(const Transform& t);
  // Sets the transform's world pose without transform events; the angle is
  // wrapped to (-180, 180], so the rotation quaternion has w >= 0.
  static void Write(Transform& t, Pose2D p);
  // Own coordinates of `shape` into the frame of a body at `body`.
  static ShapeBake Bake(const Transform& shape, Pose2D body);
};

}  // namespace inkway
