/*
 * Appends outlines to a mesh as triangles with matching colours and rim edges; circles go in as
 * regular polygons, and the bounds are measured afresh on each call.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Triangulate.h"

namespace inkway {

void Mesh::AddPolygon(std::span<const Vec2> outline, Color color) {
  // Triangulate numbers the outline's points from 0, so base shifts them past the vertices already
  // stored: with 4 there, its index 2 becomes 6.
  const int base = static_cast<int>(vertices.size());
  for (Vec2 p : outline) {
    vertices.push_back(Vec3(p));
    colors.push_back(color);
  }
  for (int i : Triangulate(outline)) triangles.push_back(base + i);
  for (int i : OutlineEdges(outline, base)) edges.push_back(i);
}

void Mesh::AddCircle(Vec2 c, float r, Color color, int segments) {
  std::vector<Vec2> pts;
  // Fewer than three corners enclose no area, so smaller counts give a triangle.
  segments = std::max(segments, 3);
  for (int i = 0; i < segments; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  AddPolygon(pts, color);
}

void Mesh::Clear() {
  vertices.clear();
  colors.clear();
  triangles.clear();
  edges.clear();
}

std::pair<Vec2, Vec2> Mesh::Bounds() const {
  if (vertices.empty()) return {};
  Vec2 lo = vertices[0].xy(), hi = lo;
  for (const Vec3& v : vertices) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
  }
  return {lo, hi};
}

}  // namespace inkway
