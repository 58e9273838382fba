#pragma once
#include <box2d/box2d.h>

#include "engine/core/Math.h"

namespace inkway {

// Box2D replaces a polygon it cannot use (points welded together, no area)
// with a 1 m box; pieces too small to be a polygon are refused here instead.
// Either winding is accepted.
bool MakeConvexShape(const Vec2* pts, int count, b2PolygonShape& out);

}  // namespace inkway
