/*
 * Sizes the root rectangle of a UI tree from the screen and converts object positions back to
 * screen points. The screen size and the match mode give a scale factor, and dividing by it gives
 * the canvas size that ForceRelayout applies. Refresh repeats that work only when the size has
 * changed.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace inkway {

void Canvas::SetScreenSize(Vec2 pixels) {
  followScreen = false;
  // At least one pixel per side keeps the logarithms and the division by the scale finite.
  screenSize_ = {std::max(1.f, pixels.x), std::max(1.f, pixels.y)};
}

Vec2 Canvas::screenSize() const {
  if (!followScreen) return screenSize_;
  return {static_cast<float>(std::max(1, Screen::width())),
          static_cast<float>(std::max(1, Screen::height()))};
}

// For a 2000 x 500 screen and a 1000 x 500 reference the ratios are 2 and 1. Expand gives 1,
// Shrink gives 2, and an even match gives 2^0.5, about 1.41.
float Canvas::scaleFactor() const {
  const Vec2 screen = screenSize();
  const float sx = screen.x / std::max(1.f, referenceResolution.x);
  const float sy = screen.y / std::max(1.f, referenceResolution.y);
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(sx, sy);
    case ScreenMatchMode::Shrink:
      return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // Blending in log space makes 0.5 treat doubling the width and halving
  // the height alike.
  const float m = Clamp01(matchWidthOrHeight);
  return std::exp2(Lerp(std::log2(sx), std::log2(sy), m));
}

Vec2 Canvas::size() const {
  return screenSize() / scaleFactor();
}

RectTransform* Canvas::rectTransform() const {
  return RectTransform::Of(gameObject());
}

void Canvas::Refresh() {
  const Vec2 s = size();
  if (applied_ && s == appliedSize_) return;
  ForceRelayout();
}

void Canvas::ForceRelayout() {
  RectTransform* rt = rectTransform();
  // Returning before applied_ is set lets the next Refresh try again.
  if (!rt) return;
  const Vec2 s = size();
  applied_ = true;
  appliedSize_ = s;
  // With both anchors at the origin and a central pivot, placing the canvas at half its size makes
  // it span from zero to s.
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta(s);
  // SetAnchoredPosition lays out the whole tree below.
  rt->SetAnchoredPosition(s * 0.5f);
}

Vec2 Canvas::ScreenCenterOf(const GameObject& go) const {
  const RectTransform* rt = RectTransform::Of(&go);
  const Vec3 c = rt ? rt->WorldCenter() : go.transform()->position();
  return CanvasToScreen(c.xy());
}

}  // namespace inkway

namespace inkway {
namespace {

// Depth first, parents before children, so the first match in child order wins. An inactive or
// dying object hides its whole subtree.
const GameObject* FindActive(const GameObject* go, std::string_view name) {
  if (!go->activeInHierarchy() || go->IsDestroying()) return nullptr;
  if (go->name() == name) return go;
  for (const Transform* ch : go->transform()->children())
    if (const GameObject* hit = FindActive(ch->gameObject(), name)) return hit;
  return nullptr;
}

}  // namespace

std::optional<Vec2> Canvas::FindScreenCenter(std::string_view name) const {
  const GameObject* go = FindActive(gameObject(), name);
  if (!go) return std::nullopt;
  return ScreenCenterOf(*go);
}

Canvas* Canvas::current() {
  Scene* s = Scene::Current();
  return s ? s->FindObjectOfType<Canvas>() : nullptr;
}

}  // namespace inkway
