#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace inkway {

// Splits a simple polygon (either winding) into convex counter-clockwise
// pieces of at most maxVertices each: ear clipping, then neighbouring pieces
// merged while the union stays convex. Degenerate input gives fewer pieces,
// never a bad one.
std::vector<std::vector<Vec2>> ConvexDecompose(const std::vector<Vec2>& outline,
                                               int maxVertices = 8);

// Signed area, positive for counter-clockwise.
float SignedArea(const std::vector<Vec2>& poly);

}  // namespace inkway
