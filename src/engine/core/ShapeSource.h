#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace inkway {

// Something on an object that has an outline in the object's own
// coordinates: a sprite gives its polygon to a new polygon collider.
class ShapeSource {
 public:
  virtual ~ShapeSource() = default;
  // One or more closed outlines, counter-clockwise.
  virtual std::vector<std::vector<Vec2>> Outlines() const = 0;
};

}  // namespace inkway
