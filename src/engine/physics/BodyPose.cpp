#include "engine/physics/BodyPose.h"

#include <cmath>

#include "engine/scene/Transform.h"

namespace inkway {

namespace {

struct Frame {
  Vec2 origin, ex, ey;
};

Frame MapFrame(const Transform& t) {
  const Vec2 o = t.TransformPoint({0, 0, 0}).xy();
  return {o, t.TransformPoint({1, 0, 0}).xy() - o, t.TransformPoint({0, 1, 0}).xy() - o};
}

float UpAngle(const Frame& f, float fallback) {
  if (f.ey.SqrLength() < 1e-12f) return fallback;
  return std::atan2(-f.ey.x, f.ey.y) * kRad2Deg;
}

Vec2 Rotate(Vec2 v, float c, float s) { return {c * v.x - s * v.y, s * v.x + c * v.y}; }

}  // namespace

Pose2D BodyPose::Read(const Transform& t) {
  const Frame f = MapFrame(t);
  return {f.origin, UpAngle(f, t.rotation().AngleZDeg())};
}

void BodyPose::Write(Transform& t, Pose2D p) {
  const float z = t.position().z;
  const Transform* parent = t.parent();
  // The drawn angle is parentUp + sign * local + c, where the sign is the
  // parent's handedness and c comes from the object's own scale; c is found
  // from the current pose so any combination of mirrors inverts exactly.
  float parentUp = 0.0f, parentRot = 0.0f, sign = 1.0f;
  if (parent) {
    const Frame pf = MapFrame(*parent);
    parentRot = parent->rotation().AngleZDeg();
    parentUp = UpAngle(pf, parentRot);
    sign = Vec2::Cross(pf.ex, pf.ey) < 0 ? -1.0f : 1.0f;
  }
  const float localNow = t.localRotation().AngleZDeg();
  const float drawnNow = Read(t).angle;
  const float c = WrapAngle180(drawnNow - parentUp - sign * localNow);
  const float local = sign * (p.angle - parentUp - c);
  t.SetWorldPoseSilently(Vec3(p.position, z), Quat::AngleZ(WrapAngle180(parentRot + local)));
}

ShapeBake BodyPose::Bake(const Transform& shape, Pose2D body) {
  const Frame f = MapFrame(shape);
  const float a = -body.angle * kDeg2Rad;
  const float c = std::cos(a), s = std::sin(a);
  ShapeBake b;
  b.origin = Rotate(f.origin - body.position, c, s);
  b.ex = Rotate(f.ex, c, s);
  b.ey = Rotate(f.ey, c, s);
  return b;
}

}  // namespace inkway
