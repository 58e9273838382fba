/*
 * Builds a circle fixture from the radius times the larger axis scale, and rebuilds it when the
 * radius changes.
 */
#include "engine/physics/CircleCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>

namespace inkway {

void CircleCollider2D::SetRadius(float r) {
  if (r == radius_) return;
  radius_ = r;
  if (built()) Rebuild();
}

void CircleCollider2D::BuildShapes() {
  const float r = std::fabs(radius_) * bake().RadiusScale();
  // Too small a circle gets no fixture, yet the collider still counts as built.
  if (r < b2_linearSlop) return;
  b2CircleShape s;
  const Vec2 c = bake().Map(offset());
  s.m_p = {c.x, c.y};
  s.m_radius = r;
  AddFixture(s);
}

}  // namespace inkway
