#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace inkway {

// A polyline in the object's own coordinates.
//
// With edgeRadius 0 it is a thin line that collides from both sides (two
// one-sided edges per segment, with neighbour vertices so bodies slide over
// the joins): good for static ground; it has no mass.
// With edgeRadius > 0 it is solid and lean: the path is simplified (every
// point stays within kShapeTolerance of it and it within kShapeTolerance of
// the points), each of its segments is one box as thick as twice the radius,
// each of its corners one disc, and a piece that lies wholly inside another
// is left out. It has mass on a dynamic body and collides with everything,
// edges and chains included.
//
// A new point costs the same however long the line is: AddPoint, or SetPoints
// with a list that begins with the current one, moves or adds the pieces at
// the end only. Pieces found inside others are left out when the whole shape
// is built (SetPoints with another list, a new radius, enabling).
class EdgeCollider2D : public Collider2D {
 public:
  // A thick shape within 0.015 of the drawn one, plus pieces dropped that
  // stick out of their container by at most Box2D's linear slop (0.005): no
  // point of the solid shape moves more than 0.02. At a line width of 0.4
  // that is a twentieth of the width, less than the skin Box2D puts round
  // every box plus its contact slop.
  static constexpr float kShapeTolerance = 0.015f;

  EdgeCollider2D();
  const char* TypeName() const override { return "EdgeCollider2D"; }

  const std::vector<Vec2>& points() const { return points_; }
  int pointCount() const { return static_cast<int>(points_.size()); }
  // Fewer than two points are refused (the shape stays as it was); returns
  // whether the list was taken.
  bool SetPoints(const std::vector<Vec2>& pts);
  // One point more at the end.
  void AddPoint(Vec2 p);
  // Back to the default shape: (-0.5, 0) to (0.5, 0).
  void Reset();
  float edgeRadius() const { return edgeRadius_; }
  void SetEdgeRadius(float r);
  // The simplified path the solid pieces follow: the first point, the last,
  // and the points where the line turns by more than the tolerance allows.
  std::vector<Vec2> shapePoints() const;

 protected:
  void BuildShapes() override;
  size_t EstimatedPieces() const override { return 2 * points_.size(); }

 private:
  enum class Growth { Moved, Turned };
  // Point i joins the simplified path: it either moves the path's last
  // corner (the run from the corner before still fits within tolerance) or
  // becomes a new corner.
  Growth Simplify(size_t i);
  void SimplifyAll();
  bool Fits(Vec2 p) const;
  void Constrain(Vec2 p);
  void AppendPoint(size_t i);
  void BuildThick();
  // The box from corner k-1 to corner k (none for k = 0) and the disc at
  // corner k; returns how many fixtures were made.
  size_t AddCornerPieces(size_t k);
  bool AddBox(Vec2 a, Vec2 b, float r);  // none for a segment too short to hold one
  void AddDisc(Vec2 c, float r);
  void AddThinSegment(size_t i);    // the edges for points i-1 -> i
  void UpdateThinGhosts(size_t i);  // the segment ending at point i learns its next vertex

  std::vector<Vec2> points_;
  float edgeRadius_ = 0.0f;
  // Indices into points_ of the simplified path; the last one moves while
  // the run towards it still fits.
  std::vector<uint32_t> corners_;
  // The open run from the last but one corner: every point of it must stay
  // within tolerance of the segment to the run's end, so the end's direction
  // must lie in [lo, hi] (radians from ref) and its distance be at least reach.
  struct Run {
    Vec2 ref{};
    double lo = 0, hi = 0;
    bool aimed = false;
    float reach = 0;
  } run_;
  // Fixtures made for the last corner (its box and disc), the newest ones.
  size_t lastPieces_ = 0;
  // Thin mode: the two one-sided edges of each segment, so a new point can
  // give the previous segment its neighbour vertex.
  std::vector<b2Fixture*> lastThin_;
};

}  // namespace inkway
