#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace inkway::game {

// One coloured piece of a drawn icon. Coordinates are fractions of the
// element's rectangle (0..1 from the bottom left), so an icon scales with
// whatever holds it.
struct ShapePart {
  enum class Kind { Polygon, Ellipse, RoundedRect, Line, Ring };
  Kind kind = Kind::Polygon;
  std::vector<Vec2> points;  // Polygon outline, or Line points
  Rect box{0, 0, 1, 1};      // Ellipse, RoundedRect and Ring bounds
  // RoundedRect corner radius, Line width and Ring thickness, as a fraction
  // of the rectangle's smaller side.
  float size = 0;
  Color color;
};

// Art drawn from data instead of an image file: the game's icons and car
// pictures are lists of shapes.
struct ShapeSprite {
  std::string name;
  std::vector<ShapePart> parts;
};

using UiSprite = std::shared_ptr<const ShapeSprite>;

}  // namespace inkway::game
