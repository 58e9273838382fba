#include "engine/physics/EdgeCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cstring>

#include "engine/physics/ConvexShape.h"

namespace inkway {

namespace {
const std::vector<Vec2> kDefaultPoints{{-0.5f, 0.0f}, {0.5f, 0.0f}};
b2Vec2 B2(Vec2 v) {
  return {v.x, v.y};
}
}  // namespace

EdgeCollider2D::EdgeCollider2D() : points_(kDefaultPoints) {}

bool EdgeCollider2D::SetPoints(const std::vector<Vec2>& pts) {
  if (pts.size() < 2) return false;
  const size_t old = points_.size();
  const bool extends =
      pts.size() >= old && std::memcmp(pts.data(), points_.data(), old * sizeof(Vec2)) == 0;
  if (extends && pts.size() == old) return true;
  if (!extends || !built()) {
    points_ = pts;
    if (built()) Rebuild();
    return true;
  }
  points_.insert(points_.end(), pts.begin() + static_cast<std::ptrdiff_t>(old), pts.end());
  BulkEdit bulk(body(), 2 * (points_.size() - old), false);
  for (size_t i = old; i < points_.size(); ++i) AddSegmentPieces(i);
  return true;
}

void EdgeCollider2D::Reset() {
  if (points_ == kDefaultPoints) return;
  points_ = kDefaultPoints;
  if (built()) Rebuild();
}

void EdgeCollider2D::SetEdgeRadius(float r) {
  r = std::max(0.0f, r);
  if (r == edgeRadius_) return;
  edgeRadius_ = r;
  if (built()) Rebuild();
}

void EdgeCollider2D::BuildShapes() {
  lastThin_.clear();
  for (size_t i = 0; i < points_.size(); ++i) AddSegmentPieces(i);
}

void EdgeCollider2D::AddSegmentPieces(size_t i) {
  if (edgeRadius_ <= 0.0f) {
    if (i >= 1) AddThinSegment(i);
    return;
  }
  const float r = std::max(edgeRadius_ * bake().RadiusScale(), b2_linearSlop);
  const Vec2 b = bake().Map(points_[i] + offset());
  if (i >= 1) {
    const Vec2 a = bake().Map(points_[i - 1] + offset());
    const Vec2 d = b - a;
    const float len = d.Length();
    if (len > b2_linearSlop) {
      const Vec2 n = Vec2{-d.y, d.x} * (r / len);
      const Vec2 corners[4] = {a - n, b - n, b + n, a + n};
      b2PolygonShape box;
      if (MakeConvexShape(corners, 4, box)) AddFixture(box);
    }
  }
  b2CircleShape joint;
  joint.m_p = B2(b);
  joint.m_radius = r;
  AddFixture(joint);
}

void EdgeCollider2D::AddThinSegment(size_t i) {
  UpdateThinGhosts(i);
  const Vec2 a = bake().Map(points_[i - 1] + offset());
  const Vec2 b = bake().Map(points_[i] + offset());
  if ((b - a).Length() <= b2_linearSlop) return;
  const Vec2 before = i >= 2 ? bake().Map(points_[i - 2] + offset()) : a - (b - a);
  const Vec2 after = b + (b - a);
  // Two one-sided edges back to back: a line solid from both sides whose
  // joins, thanks to the neighbour vertices, never catch a sliding wheel.
  b2EdgeShape forward, backward;
  forward.SetOneSided(B2(before), B2(a), B2(b), B2(after));
  backward.SetOneSided(B2(after), B2(b), B2(a), B2(before));
  lastThin_ = {AddFixture(forward), AddFixture(backward)};
}

void EdgeCollider2D::UpdateThinGhosts(size_t i) {
  if (lastThin_.size() != 2) return;
  const Vec2 next = bake().Map(points_[i] + offset());
  static_cast<b2EdgeShape*>(lastThin_[0]->GetShape())->m_vertex3 = B2(next);
  static_cast<b2EdgeShape*>(lastThin_[1]->GetShape())->m_vertex0 = B2(next);
}

}  // namespace inkway
