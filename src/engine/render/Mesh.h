#pragma once
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace inkway {

// A 2D mesh: triangles over coloured vertices, in the owning object's
// coordinates. Shared between objects (a skin's mesh is shown by both cars).
class Mesh {
 public:
  std::string name;
  std::vector<Vec3> vertices;
  std::vector<Color> colors;   // one per vertex
  std::vector<int> triangles;  // three indices per triangle
  // Outer edges as index pairs, inside on the left, for the soft rim;
  // AddPolygon fills them in. Meshes built by hand may leave them empty.
  std::vector<int> edges;

  // Appends a filled polygon (concave allowed), triangulated once here.
  void AddPolygon(std::span<const Vec2> outline, Color color);
  void AddCircle(Vec2 center, float radius, Color color, int segments = 32);
  void Clear();
  // Axis-aligned bounds of the vertices (min, max); zero when empty.
  std::pair<Vec2, Vec2> Bounds() const;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace inkway
