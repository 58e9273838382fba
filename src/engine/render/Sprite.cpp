/*
 * Prepares sprites for drawing and collision: the factories fill in the data and end with Finish,
 * which derives triangles and outlines from it. AddTo feeds the visible part to a key, leaving out
 * the name and the outlines.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawKey.h"
#include "engine/render/Triangulate.h"

namespace inkway {

void Sprite::Finish() {
  for (Shape& s : shapes) s.triangles = Triangulate(s.points);
  // Outlines already present are kept, so a second Finish after editing shapes renews the
  // triangles but not a derived outline.
  if (outlines.empty()) {
    if (isImage()) {
      // The pivot lands on the origin: size {2, 1} with pivot {0.5, 0} gives corners from (-1, 0)
      // to (1, 1).
      const Vec2 lo{-pivot.x * size.x, -pivot.y * size.y};
      outlines.push_back({lo, {lo.x + size.x, lo.y}, lo + size, {lo.x, lo.y + size.y}});
    } else if (!shapes.empty()) {
      auto biggest =
          std::max_element(shapes.begin(), shapes.end(), [](const Shape& a, const Shape& b) {
            // Absolute values, since the sign only tells the winding.
            return std::fabs(SignedArea2(a.points)) < std::fabs(SignedArea2(b.points));
          });
      outlines.push_back(biggest->points);
    }
  }
  for (auto& o : outlines)
    if (SignedArea2(o) < 0) std::reverse(o.begin(), o.end());
}

std::shared_ptr<Sprite> Sprite::Polygon(std::string name, std::vector<Vec2> points, Color color) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  s->shapes.push_back({std::move(points), color, {}});
  s->Finish();
  return s;
}

std::shared_ptr<Sprite> Sprite::Image(std::string name, std::string path, Vec2 size, Vec2 pivot) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  s->texturePath = std::move(path);
  s->size = size;
  s->pivot = pivot;
  s->Finish();
  return s;
}

void Sprite::AddTo(DrawKey& k) const {
  for (const Shape& s : shapes) {
    k.AddAll(std::span<const Vec2>(s.points)).Add(s.color);
    k.AddAll(std::span<const int>(s.triangles));
  }
  k.AddBytes(texturePath.data(), texturePath.size());
  k.Add(size).Add(pivot);
}

}  // namespace inkway
