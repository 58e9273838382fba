/*
 * Turns a short list of points into a Box2D polygon, skipping points that nearly coincide with an
 * earlier one; when it returns false, `out` has not been touched.
 */
#include "engine/physics/ConvexShape.h"

#include <cmath>

namespace inkway {

bool MakeConvexShape(const Vec2* pts, int count, b2PolygonShape& out) {
  if (count < 3 || count > b2_maxPolygonVertices) return false;
  b2Vec2 kept[b2_maxPolygonVertices];
  int n = 0;
  // The same weld distance Box2D uses, against every point kept so far.
  const float weld = 0.5f * b2_linearSlop;
  for (int i = 0; i < count; ++i) {
    const b2Vec2 v{pts[i].x, pts[i].y};
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
    bool unique = true;
    for (int j = 0; j < n && unique; ++j) unique = b2DistanceSquared(v, kept[j]) >= weld * weld;
    if (unique) kept[n++] = v;
  }
  if (n < 3) return false;
  float area2 = 0.0f;
  // Shoelace sum, twice the signed area: a unit square gives 2 or -2 depending on its winding.
  for (int i = 0; i < n; ++i) area2 += b2Cross(kept[i], kept[(i + 1) % n]);
  if (std::fabs(area2) * 0.5f < 1e-5f) return false;
  out.Set(kept, n);
  return true;
}

}  // namespace inkway
