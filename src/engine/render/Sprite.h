#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace inkway {

class DrawKey;

// A picture as data: filled polygons with colours (drawn in order), or an
// image file shown as a quad, in the owning object's units. Its outline also
// gives a new polygon collider its shape.
class Sprite {
 public:
  struct Shape {
    std::vector<Vec2> points;
    Color color;
    std::vector<int> triangles;  // filled in by Finish
  };

  std::string name;
  std::vector<Shape> shapes;
  // Collision outlines (counter-clockwise after Finish). When none are given,
  // the largest shape's outline, or the image's rectangle, stands in.
  std::vector<std::vector<Vec2>> outlines;
  // Image sprites: the file, its size in world units and the pivot (0..1
  // from the bottom left) that sits on the object's origin.
  std::string texturePath;
  Vec2 size{1, 1};
  Vec2 pivot{0.5f, 0.5f};

  // Triangulates the shapes and settles the outlines; call after filling.
  void Finish();
  const std::vector<std::vector<Vec2>>& Outlines() const { return outlines; }
  bool isImage() const { return !texturePath.empty(); }
  // Adds all of the picture to a key, in case code edits a sprite in place.
  void AddTo(DrawKey& key) const;

  static std::shared_ptr<Sprite> Polygon(std::string name, std::vector<Vec2> points, Color color);
  static std::shared_ptr<Sprite> Image(std::string name, std::string path, Vec2 size,
                                       Vec2 pivot = {0.5f, 0.5f});
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace inkway
