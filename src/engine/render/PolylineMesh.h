#pragma once
#include <functional>
#include <span>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace inkway {

// Triangle lists (three vertices a triangle, no indices) for the shapes the
// backends draw, in whatever 2D space the points are given. A `feather`
// above zero adds a rim of that many pixels fading to clear around the
// outside, which smooths the stair-stepped edges of plain triangles.
class PolylineMesh {
 public:
  // Quads along the segments, a fan on the outside of every turn and half a
  // disc beyond both ends, so joints and caps are round; width and colour
  // follow the length. `pxPerUnit` (pixels per unit of the points) sets how
  // many pieces a round part takes.
  static void Build(std::span<const Vec2> points, float startWidth, float endWidth,
                    Color startColor, Color endColor, std::vector<Vertex>& out, float feather = 0,
                    float pxPerUnit = 1);
  // The same with width and colour given as functions of the distance along
  // the line (0 at the first point, 1 at the last).
  static void Build(std::span<const Vec2> points, const std::function<float(float)>& width,
                    const std::function<Color(float)>& color, std::vector<Vertex>& out,
                    float feather = 0, float pxPerUnit = 1);
  static void Disc(Vec2 center, float radius, Color color, std::vector<Vertex>& out,
                   float feather = 0, float pxPerUnit = 1);
  static void Ring(Vec2 center, float radius, float thickness, Color color,
                   std::vector<Vertex>& out);
  // The rim alone for filled outlines: `edges` holds index pairs into
  // `vertices` with the inside on the left (counter-clockwise outlines), or
  // on the right when `mirrored`.
  static void FeatherEdges(std::span<const Vertex> vertices, std::span<const int> edges,
                           bool mirrored, float feather, std::vector<Vertex>& out);
  // The same around a closed outline given vertex by vertex; `insideLeft`
  // when it runs counter-clockwise on screen.
  static void FeatherOutline(std::span<const Vertex> outline, bool insideLeft, float feather,
                             std::vector<Vertex>& out);
  // Segments a circle of `radius` pixels needs to look round.
  static int CircleSegments(float radius);
};

}  // namespace inkway
