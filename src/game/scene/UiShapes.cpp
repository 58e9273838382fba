/*
 * Small stateless helpers that fill in ShapePart values, generate point lists and tint colours,
 * ending in Make, which bundles finished parts into a shared sprite. Which ShapePart fields matter
 * depends on the kind: polygons and lines use points, the others use box, and size stands for a
 * corner radius, a line width or a ring thickness.
 */
#include "game/scene/UiShapes.h"

#include <cmath>
#include <memory>

namespace inkway::game::shapes {

ShapePart Poly(std::vector<Vec2> points, Color c) {
  ShapePart p;
  p.kind = ShapePart::Kind::Polygon;
  p.points = std::move(points);
  p.color = c;
  return p;
}

ShapePart Ellipse(float x, float y, float w, float h, Color c) {
  ShapePart p;
  p.kind = ShapePart::Kind::Ellipse;
  p.box = {x, y, w, h};
  p.color = c;
  return p;
}

// Turns a centre and radius into a corner and size: centre 0.5, 0.5 with radius 0.2 gives the box
// 0.3, 0.3, 0.4, 0.4.
ShapePart Circle(float cx, float cy, float r, Color c) {
  return Ellipse(cx - r, cy - r, 2 * r, 2 * r, c);
}

ShapePart RoundRect(float x, float y, float w, float h, float radius, Color c) {
  ShapePart p;
  p.kind = ShapePart::Kind::RoundedRect;
  p.box = {x, y, w, h};
  p.size = radius;
  p.color = c;
  return p;
}

ShapePart Line(std::vector<Vec2> points, float width, Color c) {
  ShapePart p;
  p.kind = ShapePart::Kind::Line;
  p.points = std::move(points);
  p.size = width;
  p.color = c;
  return p;
}

ShapePart Ring(float cx, float cy, float r, float thickness, Color c) {
  ShapePart p;
  p.kind = ShapePart::Kind::Ring;
  p.box = {cx - r, cy - r, 2 * r, 2 * r};
  p.size = thickness;
  p.color = c;
  return p;
}

// Returns steps + 1 points with both ends included: 0 to 90 degrees in 2 steps gives 0, 45 and 90.
// steps must be at least 1, because it is the divisor.
std::vector<Vec2> Arc(Vec2 centre, float radius, float fromDeg, float toDeg, int steps) {
  std::vector<Vec2> out;
  for (int i = 0; i <= steps; ++i) {
    const float a =
        (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps)) *
        kDeg2Rad;
    out.push_back({centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius});
  }
  return out;
}

std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner, int points) {
  std::vector<Vec2> out;
  for (int i = 0; i < points * 2; ++i) {
    // Outer and inner corners alternate, 180 / points degrees apart. Five tips give ten corners
    // every 36 degrees, starting at 90.
    const float a = (90.f + 180.f * static_cast<float>(i) / static_cast<float>(points)) * kDeg2Rad;
    const float r = i % 2 == 0 ? outer : inner;
    out.push_back({centre.x + std::cos(a) * r, centre.y + std::sin(a) * r});
  }
  return out;
}

UiSprite Make(const char* name, std::vector<ShapePart> parts) {
  auto s = std::make_shared<ShapeSprite>();
  s->name = name;
  s->parts = std::move(parts);
  return s;
}

Color Darker(Color c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}
// Moves each channel the fraction k of its way to 1 and keeps alpha: 0.2 with k 0.35 becomes 0.2 +
// 0.8 * 0.35 = 0.48.
Color Lighter(Color c, float k) {
  return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}

}  // namespace inkway::game::shapes
