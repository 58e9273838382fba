#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace inkway {

// One or more closed outlines in the object's own coordinates, either
// winding, concave allowed (split into convex pieces of at most 8 vertices).
// A new polygon collider takes its outline from the ShapeSource (the sprite)
// on its object when it wakes without one.
class PolygonCollider2D : public Collider2D {
 public:
  const char* TypeName() const override { return "PolygonCollider2D"; }

  int pathCount() const { return static_cast<int>(paths_.size()); }
  void SetPathCount(int n);
  const std::vector<Vec2>& GetPath(int index) const {
    return paths_.at(static_cast<size_t>(index));
  }
  void SetPath(int index, const std::vector<Vec2>& pts);
  // The first path; setting it makes the collider a single outline.
  const std::vector<Vec2>& points() const;
  void SetPoints(const std::vector<Vec2>& pts);
  // Takes every outline of the object's ShapeSource; false when there is none.
  bool UseShapeSource();

  void OnCreated() override;

 protected:
  void BuildShapes() override;
  size_t EstimatedPieces() const override;

 private:
  std::vector<std::vector<Vec2>> paths_;
};

}  // namespace inkway
