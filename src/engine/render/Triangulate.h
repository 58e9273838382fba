#pragma once
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace inkway {

// Ear clipping for one simple polygon (convex or concave, either winding).
// Returns indices into `outline`, three per triangle, counter-clockwise.
// Repeated and collinear points are tolerated; a self-crossing outline still
// gives triangles covering most of it rather than nothing.
std::vector<int> Triangulate(std::span<const Vec2> outline);

// Index pairs (base + i, base + i + 1) around a closed outline, turned so
// the inside is on the left of each edge: what an edge rim needs.
std::vector<int> OutlineEdges(std::span<const Vec2> outline, int base = 0);

// Twice the signed area: positive for counter-clockwise outlines.
float SignedArea2(std::span<const Vec2> outline);

}  // namespace inkway
