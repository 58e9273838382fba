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

// How a transform and a Box2D body frame correspond. A body takes the frame
// its object is drawn in: the angle of the object's own up axis as it lands
// in the world. Under a mirrored parent that is not the transform's rotation
// (a mirror turns rotations the other way), so reading and writing go
// through the transforms' point mapping, and the mirror itself stays in the
// baked shapes.
class BodyPose {
 public:
  static Pose2D Read(const Transform& t);
  // Sets the transform's world pose, without transform events, so that
  // Read gives `p` back; the angle written is wrapped to (-180, 180].
  static void Write(Transform& t, Pose2D p);
  // Own coordinates of `shape` into the frame of a body at `body`.
  static ShapeBake Bake(const Transform& shape, Pose2D body);
};

}  // namespace inkway
