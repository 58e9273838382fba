/*
 * Keeps a polyline and turns it into Box2D fixtures: back-to-back edges at radius zero, boxes and
 * discs along a simplified path otherwise. Simplify takes an index, so a point must be in points_
 * before it is called, and the indices must come in order. Full builds go through BuildShapes,
 * while appended points only patch or replace the newest fixtures, relying on the lastThin_ and
 * lastPieces_ that the previous build or append left behind.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/physics/ConvexShape.h"
#include "engine/physics/NestedPieces.h"

namespace inkway {

namespace {
const std::vector<Vec2> kDefaultPoints{{-0.5f, 0.0f}, {0.5f, 0.0f}};
b2Vec2 B2(Vec2 v) {
  return {v.x, v.y};
}
// Signed angle from ref to v in radians, taken from their cross and dot products, so neither needs
// unit length.
double AngleFrom(Vec2 ref, Vec2 v) {
  return std::atan2(static_cast<double>(ref.x) * v.y - static_cast<double>(ref.y) * v.x,
                    static_cast<double>(ref.x) * v.x + static_cast<double>(ref.y) * v.y);
}
}  // namespace

EdgeCollider2D::EdgeCollider2D() : points_(kDefaultPoints) {
  SimplifyAll();
}

bool EdgeCollider2D::SetPoints(const std::vector<Vec2>& pts) {
  if (pts.size() < 2) return false;
  const size_t old = points_.size();
  // Compares bits, so a 0.0 that became -0.0 counts as a different list and costs a full rebuild.
  const bool extends =
      pts.size() >= old && std::memcmp(pts.data(), points_.data(), old * sizeof(Vec2)) == 0;
  if (extends && pts.size() == old) return true;
  if (!extends || !built()) {
    points_ = pts;
    SimplifyAll();
    if (built()) Rebuild();
    return true;
  }
  BulkEdit bulk(body(), 2 * (pts.size() - old), false);
  for (size_t i = old; i < pts.size(); ++i) {
    points_.push_back(pts[i]);
    AppendPoint(points_.size() - 1);
  }
  return true;
}

void EdgeCollider2D::AddPoint(Vec2 p) {
  points_.push_back(p);
  AppendPoint(points_.size() - 1);
}

void EdgeCollider2D::AppendPoint(size_t i) {
  const Growth g = Simplify(i);
  // Simplify has already run, so corners_ stays in step with points_ even when no fixture is made
  // here.
  if (!built() || covered()) return;
  if (edgeRadius_ <= 0.0f) {
    AddThinSegment(i);
    return;
  }
  // The old box and disc end at the corner's former place, so they go before their replacements
  // are added; this relies on them still being the newest fixtures.
  if (g == Growth::Moved) DestroyNewestFixtures(lastPieces_);
  lastPieces_ = AddCornerPieces(corners_.size() - 1);
}

void EdgeCollider2D::Reset() {
  if (points_ == kDefaultPoints) return;
  points_ = kDefaultPoints;
  SimplifyAll();
  if (built()) Rebuild();
}

void EdgeCollider2D::SetEdgeRadius(float r) {
  r = std::max(0.0f, r);
  if (r == edgeRadius_) return;
  edgeRadius_ = r;
  if (built()) Rebuild();
}

std::vector<Vec2> EdgeCollider2D::shapePoints() const {
  std::vector<Vec2> out;
  out.reserve(corners_.size());
  for (uint32_t c : corners_) out.push_back(points_[c]);
  return out;
}

void EdgeCollider2D::SimplifyAll() {
  corners_.assign(1, 0);
  run_ = {};
  for (size_t i = 1; i < points_.size(); ++i) Simplify(i);
}

EdgeCollider2D::Growth EdgeCollider2D::Simplify(size_t i) {
  const Vec2 p = points_[i];
  if (corners_.size() >= 2 && Fits(p)) {
    corners_.back() = static_cast<uint32_t>(i);
    Constrain(p);
    return Growth::Moved;
  }
  // The run ends at the last corner, and a new one starts there.
  corners_.push_back(static_cast<uint32_t>(i));
  run_ = {};
  Constrain(p);
  return Growth::Turned;
}

// Every point q of the run lies within the tolerance of the segment from the
// run's start s to p when p's direction is within asin(tol / |q - s|) of q's
// and p is at least as far from s as q: the line through the points then
// stays within the tolerance of the segment, and the segment of it.
bool EdgeCollider2D::Fits(Vec2 p) const {
  const Vec2 v = p - points_[corners_[corners_.size() - 2]];
  const float d = v.Length();
  if (d < run_.reach) return false;
  // Until some point lies farther from the start than the tolerance, any direction will do.
  if (!run_.aimed) return true;
  const double a = AngleFrom(run_.ref, v);
  return a >= run_.lo && a <= run_.hi;
}

void EdgeCollider2D::Constrain(Vec2 p) {
  const Vec2 v = p - points_[corners_[corners_.size() - 2]];
  const float d = v.Length();
  run_.reach = std::max(run_.reach, d);
  // A point this near the start is within tolerance of any segment leaving it, and asin needs a
  // ratio of at most 1.
  if (d <= kShapeTolerance) return;
  const double half = std::asin(static_cast<double>(kShapeTolerance) / d);
  if (!run_.aimed) {
    // The first far point sets the zero direction, which keeps the interval around small angles
    // and away from atan2's jump at pi.
    run_.ref = v * (1.0f / d);
    run_.lo = -half;
    run_.hi = half;
    run_.aimed = true;
    return;
  }
  const double a = AngleFrom(run_.ref, v);
  // The interval only narrows. From (0, 0), the point (1, 0) allows about -0.015 to 0.015; adding
  // (2, 0.02), at angle 0.01 with half 0.0075, leaves 0.0025 to 0.015, so (3, 0) no longer fits
  // and becomes a new corner.
  run_.lo = std::max(run_.lo, a - half);
  run_.hi = std::min(run_.hi, a + half);
}

void EdgeCollider2D::BuildShapes() {
  // Appends act on these records, so they must not outlive the fixtures of an earlier build.
  lastThin_.clear();
  lastPieces_ = 0;
  if (edgeRadius_ > 0.0f) {
    BuildThick();
    return;
  }
  for (size_t i = 1; i < points_.size(); ++i) AddThinSegment(i);
}

void EdgeCollider2D::BuildThick() {
  // AddCornerPieces repeats this formula; the two must agree or appended pieces would differ in
  // thickness from built ones.
  const float r = std::max(edgeRadius_ * bake().RadiusScale(), b2_linearSlop);
  std::vector<LinePiece> pieces;
  std::vector<size_t> corner;  // which corner each piece belongs to
  pieces.reserve(2 * corners_.size());
  corner.reserve(2 * corners_.size());
  for (size_t k = 0; k < corners_.size(); ++k) {
    const Vec2 b = bake().Map(points_[corners_[k]] + offset());
    if (k >= 1) {
      const Vec2 a = bake().Map(points_[corners_[k - 1]] + offset());
      pieces.push_back({a, b, r, b2_polygonRadius, true});
      corner.push_back(k);
    }
    pieces.push_back({b, b, r, 0.0f, false});
    corner.push_back(k);
  }
  const std::vector<bool> nested = FindNestedPieces(pieces, b2_linearSlop);
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (nested[i]) continue;
    const LinePiece& p = pieces[i];
    const bool made = p.box ? AddBox(p.a, p.b, r) : (AddDisc(p.a, r), true);
    // Counts only fixtures really made for the last corner. Counting a nested or too short piece
    // would make a later append destroy a fixture of the corner before.
    if (made && corner[i] + 1 == corners_.size()) ++lastPieces_;
  }
}

bool EdgeCollider2D::AddBox(Vec2 a, Vec2 b, float r) {
  const Vec2 d = b - a;
  const float len = d.Length();
  if (len <= b2_linearSlop) return false;
  // The normal scaled to length r: a (0, 0), b (2, 0) and r 0.1 give (0, 0.1), so the quad runs
  // counter-clockwise from (0, -0.1).
  const Vec2 n = Vec2{-d.y, d.x} * (r / len);
  const Vec2 quad[4] = {a - n, b - n, b + n, a + n};
  b2PolygonShape box;
  if (!MakeConvexShape(quad, 4, box)) return false;
  AddFixture(box);
  return true;
}

void EdgeCollider2D::AddDisc(Vec2 c, float r) {
  b2CircleShape disc;
  disc.m_p = B2(c);
  disc.m_radius = r;
  AddFixture(disc);
}

size_t EdgeCollider2D::AddCornerPieces(size_t k) {
  const float r = std::max(edgeRadius_ * bake().RadiusScale(), b2_linearSlop);
  const Vec2 b = bake().Map(points_[corners_[k]] + offset());
  size_t made = 0;
  if (k >= 1 && AddBox(bake().Map(points_[corners_[k - 1]] + offset()), b, r)) ++made;
  AddDisc(b, r);
  return made + 1;
}

void EdgeCollider2D::AddThinSegment(size_t i) {
  // Has to come first, while lastThin_ still names the previous segment's edges.
  UpdateThinGhosts(i);
  const Vec2 a = bake().Map(points_[i - 1] + offset());
  const Vec2 b = bake().Map(points_[i] + offset());
  // A skipped segment leaves lastThin_ alone, so the next point updates the same two edges again.
  if ((b - a).Length() <= b2_linearSlop) return;
  // Where a neighbour is lacking, the line is extended straight: a (0, 0) and b (1, 0) give (-1,
  // 0) and (2, 0).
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
  // The backward edge runs the other way, so the point that follows the forward edge precedes this
  // one. Neighbour vertices are not part of an edge's bounding box, so they can change in place.
  static_cast<b2EdgeShape*>(lastThin_[0]->GetShape())->m_vertex3 = B2(next);
  static_cast<b2EdgeShape*>(lastThin_[1]->GetShape())->m_vertex0 = B2(next);
}

}  // namespace inkway
