#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "game/ui/ShapeSprite.h"

namespace inkway::game::shapes {

// Short ways to write the parts of a ShapeSprite.
ShapePart Poly(std::vector<Vec2> points, Color c);
ShapePart Ellipse(float x, float y, float w, float h, Color c);
ShapePart Circle(float cx, float cy, float r, Color c);
ShapePart RoundRect(float x, float y, float w, float h, float radius, Color c);
ShapePart Line(std::vector<Vec2> points, float width, Color c);
ShapePart Ring(float cx, float cy, float r, float thickness, Color c);
// Points along a circular arc, angles in degrees counter-clockwise from +x.
std::vector<Vec2> Arc(Vec2 centre, float radius, float fromDeg, float toDeg, int steps = 16);
// A star with `points` tips, the first pointing up.
std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner, int points = 5);
UiSprite Make(const char* name, std::vector<ShapePart> parts);
Color Darker(Color c, float k = 0.75f);
Color Lighter(Color c, float k = 0.35f);

}  // namespace inkway::game::shapes
