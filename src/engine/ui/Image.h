#pragma once
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace inkway {

// What an image fills its rectangle with when it has no sprite.
enum class ImageShape {
  Rectangle,
  RoundedRectangle,  // corners of `cornerRadius` canvas units
  Ellipse,           // the ellipse inscribed in the rectangle
  Polygon,           // `polygon`, in fractions of the rectangle (0..1)
};

// A coloured shape or a sprite filling the element's rectangle. The
// horizontal fill draws the left `fillAmount` of it (a loading bar).
class Image : public Graphic {
 public:
  const char* TypeName() const override { return "Image"; }

  // A sprite (coloured polygons or an image file) fitted to the rectangle
  // and tinted by the colour; without one the image draws `shape`.
  SpritePtr sprite;
  // Keeps the sprite's proportions, centred, instead of stretching it.
  bool preserveAspect = false;
  ImageShape shape = ImageShape::Rectangle;
  float cornerRadius = 0;
  // One outline, counter-clockwise, in fractions of the rectangle.
  std::vector<Vec2> polygon;
  // Drawn around the shape when above zero, in canvas units.
  float outlineWidth = 0;
  Color outlineColor{0, 0, 0, 1};

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float v) { fillAmount_ = Clamp01(v); }

  // The shape's outline in the element's own coordinates, before the fill
  // is applied; at least three points, counter-clockwise.
  std::vector<Vec2> Outline() const;
  // The outline clipped to the filled part (empty when nothing is filled).
  std::vector<Vec2> FilledOutline() const;

  void OnDraw(const UIDrawContext& ctx) const override;
  bool CoversScreen(const UIDrawContext& ctx) const override;
  std::optional<uint64_t> BakeKey(const UIDrawContext& ctx) const override;

 private:
  void DrawSprite(const UIDrawContext& ctx, const Sprite& s, Color tint) const;
  void DrawShape(const UIDrawContext& ctx, Color tint) const;
  float fillAmount_ = 1;
  // The filled outline and its triangles in the element's own coordinates,
  // with what they were made from: made again only when one of those changes.
  struct Tessellation {
    bool made = false;
    float x = 0, y = 0, width = 0, height = 0;
    ImageShape shape = ImageShape::Rectangle;
    float cornerRadius = 0, fill = 1;
    std::vector<Vec2> polygon;
    std::vector<Vec2> outline;
    std::vector<int> triangles;
  };
  const Tessellation& Tessellated() const;
  mutable Tessellation tess_;
  mutable std::vector<Vec2> screen_;
};

}  // namespace inkway
