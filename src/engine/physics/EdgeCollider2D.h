#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace inkway {

// A polyline in the object's own coordinates.
//
// With edgeRadius 0 it is a thin line that collides from both sides (two
// one-sided edges per segment, with neighbour vertices so bodies slide over
// the joins): good for static ground; it has no mass.
// With edgeRadius > 0 it is solid: one box per segment, as thick as twice
// the radius, and a round piece at every point. It has mass on a dynamic body
// and collides with everything, edges and chains included.
//
// SetPoints with a list that begins with the current one appends pieces for
// the new points only, so a long stroke costs the same per point as a short one.
class EdgeCollider2D : public Collider2D {
 public:
  EdgeCollider2D();
  const char* TypeName() const override { return "EdgeCollider2D"; }

  const std::vector<Vec2>& points() const { return points_; }
  int pointCount() const { return static_cast<int>(points_.size()); }
  // Fewer than two points are refused (the shape stays as it was); returns
  // whether the list was taken.
  bool SetPoints(const std::vector<Vec2>& pts);
  // Back to the default shape: (-0.5, 0) to (0.5, 0).
  void Reset();
  float edgeRadius() const { return edgeRadius_; }
  void SetEdgeRadius(float r);

 protected:
  void BuildShapes() override;
  size_t EstimatedPieces() const override { return 2 * points_.size(); }

 private:
  void AddSegmentPieces(size_t i);  // pieces for points i-1 -> i, and point i
  void AddThinSegment(size_t i);
  void UpdateThinGhosts(size_t i);  // the segment ending at point i learns its next vertex

  std::vector<Vec2> points_;
  float edgeRadius_ = 0.0f;
  // Thin mode: the two one-sided edges of each segment, so a new point can
  // give the previous segment its neighbour vertex.
  std::vector<b2Fixture*> lastThin_;
};

}  // namespace inkway
