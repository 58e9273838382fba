#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace inkway {

class DrawKey;
class RectTransform;
struct UIDrawContext;

// Base of everything drawn on the canvas. Drawing follows the hierarchy:
// parents before children, earlier siblings before later ones, so the last
// drawn is on top, and the raycast picks the topmost target the same way.
class Graphic : public Component {
 public:
  const char* TypeName() const override { return "Graphic"; }

  Color color{1, 1, 1, 1};
  // Takes pointer events (and blocks what is under it), even when fully
  // transparent: an invisible full-screen image is how input is blocked.
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // Whether a canvas-space point hits this graphic.
  virtual bool Raycast(Vec2 canvasPoint) const;

  // Draws the graphic; called by CanvasRenderer in hierarchy order for
  // active, enabled graphics. Other drawables on the canvas (a UI skeleton)
  // derive from Graphic and draw here.
  virtual void OnDraw(const UIDrawContext&) const {}
  // Whether what OnDraw paints leaves no pixel of the whole drawing area
  // showing what is under it; everything drawn before is then skipped.
  virtual bool CoversScreen(const UIDrawContext&) const { return false; }
  // Everything OnDraw's picture depends on, hashed; none for graphics that
  // cannot say (they are drawn again every frame, and so is all above them).
  virtual std::optional<uint64_t> BakeKey(const UIDrawContext&) const { return std::nullopt; }

  // A multiplier a button applies for its pressed and disabled looks, kept
  // apart from `color` so code that sets the colour does not fight it.
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }
  Color drawColor() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
  }

 protected:
  // Adds the world pose, the rectangle, the colour and the tint.
  void AddLook(DrawKey& key) const;

 private:
  Color tint_{1, 1, 1, 1};
};

}  // namespace inkway
