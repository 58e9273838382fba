/*
 * Implements the rotation maths, angle wrapping and number formatting. Euler and EulerAngles are a
 * pair that must keep the same axis order, and rotating a vector assumes a unit quaternion.
 */
#include "engine/core/Math.h"

#include <charconv>
#include <cstdio>

namespace inkway {

std::string Vec3::ToString() const {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", x, y, z);
  return buf;
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  const float hx = xDeg * kDeg2Rad * 0.5f, hy = yDeg * kDeg2Rad * 0.5f, hz = zDeg * kDeg2Rad * 0.5f;
  const Quat qx{std::sin(hx), 0, 0, std::cos(hx)};
  const Quat qy{0, std::sin(hy), 0, std::cos(hy)};
  const Quat qz{0, 0, std::sin(hz), std::cos(hz)};
  // The rightmost factor acts on a vector first, which gives the order z, x, y.
  return (qy * qx * qz).Normalized();
}

Quat Quat::operator*(const Quat& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
  // v' = v + 2w(q x v) + 2 q x (q x v)
  const Vec3 q{x, y, z};
  auto cross = [](Vec3 a, Vec3 b) {
    return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  };
  const Vec3 t = cross(q, v) * 2.0f;
  return v + t * w + cross(q, t);
}

Quat Quat::Normalized() const {
  const float n = std::sqrt(x * x + y * y + z * z + w * w);
  // Too short to divide by, so the result falls back to no rotation.
  if (n < 1e-12f) return Identity();
  return {x / n, y / n, z / n, w / n};
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): rotation order z, x, y.
  const float sinx = 2.0f * (w * x - y * z);
  float ex;
  // Rounding can push the value slightly past 1, where asin would return NaN.
  if (std::fabs(sinx) >= 1.0f)
    ex = std::copysign(kPi / 2, sinx);
  else
    ex = std::asin(sinx);
  const float ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
  const float ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
  auto wrap360 = [](float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    // A tiny negative angle such as -0.000001 rounds to exactly 360 after the addition, so it is
    // brought back to 0.
    if (d >= 360.0f) d -= 360.0f;
    return d;
  };
  return {wrap360(ex * kRad2Deg), wrap360(ey * kRad2Deg), wrap360(ez * kRad2Deg)};
}

float Quat::AngleZDeg() const {
  // Doubling the half angle can leave the range: z = w = -0.7071 gives -270, which wraps to 90,
  // the same as for z = w = 0.7071.
  return WrapAngle180(2.0f * std::atan2(z, w) * kRad2Deg);
}

float WrapAngle180(float deg) {
  deg = std::fmod(deg, 360.0f);
  // The lower bound is excluded, so -180 becomes 180, while 270 becomes -90 below.
  if (deg <= -180.0f) deg += 360.0f;
  if (deg > 180.0f) deg -= 360.0f;
  return deg;
}

std::string FormatFloat(float v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  // to_chars writes no terminating zero, so the end pointer sets the length.
  return std::string(buf, r.ptr);
}

}  // namespace inkway
