#pragma once
#include <functional>
#include <span>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace inkway {

// Triangle lists (three vertices a triangle, no indices) for the shapes the
// backends draw, in whatever 2D space the points are given.
class PolylineMesh {
 public:
  // Quads along the segments plus a disc at every joint and both ends, so
  // joints and caps are round; width and colour follow the length.
  static void Build(std::span<const Vec2> points, float startWidth, float endWidth,
                    Color startColor, Color endColor, std::vector<Vertex>& out);
  // The same with width and colour given as functions of the distance along
  // the line (0 at the first point, 1 at the last).
  static void Build(std::span<const Vec2> points, const std::function<float(float)>& width,
                    const std::function<Color(float)>& color, std::vector<Vertex>& out);
  static void Disc(Vec2 center, float radius, Color color, std::vector<Vertex>& out);
  static void Ring(Vec2 center, float radius, float thickness, Color color,
                   std::vector<Vertex>& out);
  // Segments a circle of `radius` pixels needs to look round.
  static int CircleSegments(float radius);
};

}  // namespace inkway
