/*
 * Converts between a scene transform and a 2D body pose, and bakes the affine map from a shape's
 * own coordinates into a body's frame. Write changes x, y and the angle but keeps the transform's
 * z.
 */
#include "engine/physics/BodyPose.h"

#include <cmath>

#include "engine/scene/Transform.h"

namespace inkway {

namespace {
Vec2 Rotate(Vec2 v, float c, float s) {
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}
}  // namespace

Pose2D BodyPose::Read(const Transform& t) {
  return {t.position().xy(), t.rotation().AngleZDeg()};
}

void BodyPose::Write(Transform& t, Pose2D p) {
  Quat q = Quat::AngleZ(WrapAngle180(p.angle));
  // At exactly 180 degrees the cosine rounds to a hair below zero.
  if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
  t.SetWorldPoseSilently(Vec3(p.position, t.position().z), q);
}

ShapeBake BodyPose::Bake(const Transform& shape, Pose2D body) {
  const Vec2 o = shape.TransformPoint({0, 0, 0}).xy();
  // Subtracting the origin leaves pure directions, which are later rotated but not shifted.
  const Vec2 ex = shape.TransformPoint({1, 0, 0}).xy() - o;
  const Vec2 ey = shape.TransformPoint({0, 1, 0}).xy() - o;
  // The inverse pose turns by the negative angle: for a body at (2, 0) turned 90 degrees, a shape
  // origin at (2, 1) bakes to (1, 0).
  const float a = -body.angle * kDeg2Rad;
  const float c = std::cos(a), s = std::sin(a);
  ShapeBake b;
  b.origin = Rotate(o - body.position, c, s);
  b.ex = Rotate(ex, c, s);
  b.ey = Rotate(ey, c, s);
  return b;
}

}  // namespace inkway
