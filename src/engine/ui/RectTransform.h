#pragma once
#include <array>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace inkway {

// An axis-aligned rectangle: `x`, `y` is the bottom-left corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  bool operator==(const Rect&) const = default;
};

// Lays out a UI element inside its parent's rectangle. The element's
// Transform stays the one source of truth for where it is: the layout writes
// the local position, and a move made by code straight on the Transform (a
// tween, a re-parent) is taken back into anchoredPosition on the next read,
// so a later re-layout keeps it.
//
// Anchors are fractions of the parent rectangle; the pivot is the fraction
// of this rectangle that sits at the anchored position. Size = anchor span x
// parent size + sizeDelta. Without a parent rectangle the anchors meet at the
// parent's origin, so size = sizeDelta and position = anchoredPosition.
class RectTransform : public Component {
 public:
  const char* TypeName() const override { return "RectTransform"; }

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  Vec2 anchoredPosition() const;
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetSizeDelta(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  // Sets sizeDelta so that the rectangle gets this size under the present anchors.
  void SetSize(Vec2 size);
  // Anchors to the parent's corners with the given insets (left, bottom,
  // right, top), so the element follows the parent's size.
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  // The rectangle in this object's own coordinates (pivot at the origin).
  Rect rect() const;
  Vec2 size() const { return rect().size(); }
  // Corners in canvas space (the Transform's world space): bottom-left,
  // top-left, top-right, bottom-right, with rotation and scale applied.
  std::array<Vec3, 4> GetWorldCorners() const;
  Vec3 WorldCenter() const;
  // Whether a canvas-space point falls inside the rectangle as drawn.
  bool ContainsWorldPoint(Vec2 p) const;

  // Writes the local position from the layout, then lays out the children.
  void Relayout();

  static RectTransform* Of(const GameObject* go);
  RectTransform* parentRect() const;

 private:
  void Sync() const;
  Rect ParentRect() const;
  Vec2 AnchorReference() const;
  void Apply();

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  // Mutable: reading anchoredPosition folds in moves made on the Transform.
  mutable Vec2 anchoredPosition_{};
  mutable Vec3 lastLocal_{};
  mutable const Transform* lastParent_ = nullptr;
  mutable bool synced_ = false;
};

}  // namespace inkway
