/*
 * Builds a box as one polygon from four corners around the offset; when MakeConvexShape refuses
 * them, no fixture is added.
 */
#include "engine/physics/BoxCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics/ConvexShape.h"

namespace inkway {

void BoxCollider2D::SetSize(Vec2 s) {
  if (s == size_) return;
  size_ = s;
  if (built()) Rebuild();
}

void BoxCollider2D::BuildShapes() {
  const float hx = std::fabs(size_.x) * 0.5f, hy = std::fabs(size_.y) * 0.5f;
  const Vec2 o = offset();
  const Vec2 corners[4] = {
      {o.x - hx, o.y - hy}, {o.x + hx, o.y - hy}, {o.x + hx, o.y + hy}, {o.x - hx, o.y + hy}};
  Vec2 v[4];
  // Mapping each corner, not an angle and two extents, keeps any skew in the baked map.
  for (int i = 0; i < 4; ++i) v[i] = bake().Map(corners[i]);
  b2PolygonShape s;
  if (!MakeConvexShape(v, 4, s)) return;
  AddFixture(s);
}

}  // namespace inkway
