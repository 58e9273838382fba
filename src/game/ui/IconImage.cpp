/*
 * Turns a sprite's list of shape parts into filled polygons and polylines on the render backend.
 * Part coordinates are fractions of the element's rectangle; they become local coordinates, then
 * go through the transform and on to screen pixels. Curved parts are first approximated by points,
 * so the backend receives only polygons and lines. The bake key is mixed from the same parts that
 * drawing reads.
 */
#include "game/ui/IconImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/DrawKey.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawContext.h"

namespace inkway::game {

namespace {

// With 40 segments the points lie 9 degrees apart. The first point is not repeated at the end, so
// a caller that strokes the outline must close it.
std::vector<Vec2> EllipseOutline(Rect b, int segments = 40) {
  std::vector<Vec2> out;
  out.reserve(static_cast<size_t>(segments));
  const Vec2 c = b.center();
  for (int i = 0; i < segments; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    out.push_back({c.x + std::cos(a) * b.width * 0.5f, c.y + std::sin(a) * b.height * 0.5f});
  }
  return out;
}

std::vector<Vec2> RoundedOutline(Rect b, float r) {
  // Half the shorter side is the limit, or opposite arcs would cross: a 100 by 20 box asked for
  // radius 30 gets 10.
  r = std::min({r, b.width * 0.5f, b.height * 0.5f});
  std::vector<Vec2> out;
  // Counter-clockwise from the bottom right, matching the arcs below, which start at -90, 0, 90
  // and 180 degrees.
  const Vec2 centres[4] = {{b.x + b.width - r, b.y + r},
                           {b.x + b.width - r, b.y + b.height - r},
                           {b.x + r, b.y + b.height - r},
                           {b.x + r, b.y + r}};
  constexpr int kSteps = 8;
  for (int q = 0; q < 4; ++q)
    for (int i = 0; i <= kSteps; ++i) {
      // Both ends of each arc are included, giving 9 points a corner and 36 in all; the straight
      // sides are the gaps between corners.
      const float a = (static_cast<float>(q) * 90.f - 90.f + 90.f * i / kSteps) * kDeg2Rad;
      out.push_back({centres[q].x + std::cos(a) * r, centres[q].y + std::sin(a) * r});
    }
  return out;
}

}  // namespace

std::optional<uint64_t> IconImage::BakeKey(const UIDrawContext&) const {
  DrawKey k;
  AddLook(k);
  // The address alone could match a freed sprite's, so the parts' contents are added too.
  k.Add(sprite.get());
  if (sprite)
    for (const ShapePart& p : sprite->parts)
      k.Add(p.kind).AddAll(std::span<const Vec2>(p.points)).Add(p.box).Add(p.size).Add(p.color);
  return k.value();
}

void IconImage::OnDraw(const UIDrawContext& ctx) const {
  const RectTransform* rt = rectTransform();
  if (!sprite || !rt) return;
  const Rect r = rt->rect();
  const Transform* t = transform();
  const float unit = std::min(r.width, r.height);
  // Converts stroke widths to pixels; the absolute value keeps a mirrored element's width
  // positive.
  const float scale = std::abs(t->lossyScale().x) * ctx.pixelsPerUnit;
  const Color tintColor = drawColor();
  // Fractions of the rectangle -> the element's own coordinates -> pixels.
  auto toPx = [&](Vec2 f) {
    return ctx.ToScreen(t->TransformPoint({r.x + f.x * r.width, r.y + f.y * r.height, 0}));
  };
  // Stops at local coordinates: outlines are built there, and mapLocal then applies the element's
  // rotation and scale to them.
  auto boxPx = [&](Rect f) {
    return Rect{r.x + f.x * r.width, r.y + f.y * r.height, f.width * r.width, f.height * r.height};
  };
  auto mapLocal = [&](const std::vector<Vec2>& local) {
    std::vector<Vec2> px;
    px.reserve(local.size());
    for (Vec2 p : local) px.push_back(ctx.ToScreen(t->TransformPoint({p.x, p.y, 0})));
    return px;
  };
  IRenderBackend& b = ctx.backend;
  for (const ShapePart& part : sprite->parts) {
    // Tint multiplies, so a part alpha of 0.5 under a tint alpha of 0.5 draws at 0.25.
    const Color c{part.color.r * tintColor.r, part.color.g * tintColor.g,
                  part.color.b * tintColor.b, part.color.a * tintColor.a};
    if (c.a <= 0) continue;
    switch (part.kind) {
      case ShapePart::Kind::Polygon: {
        std::vector<Vec2> px;
        for (Vec2 p : part.points) px.push_back(toPx(p));
        if (px.size() >= 3) b.FillPolygon(px, c);
        break;
      }
      case ShapePart::Kind::Ellipse:
        b.FillPolygon(mapLocal(EllipseOutline(boxPx(part.box))), c);
        break;
      case ShapePart::Kind::RoundedRect:
        // In a 200 by 100 rectangle, size 0.1 is a radius of 10 local units; mapLocal applies the
        // scale.
        b.FillPolygon(mapLocal(RoundedOutline(boxPx(part.box), part.size * unit)), c);
        break;
      case ShapePart::Kind::Ring: {
        std::vector<Vec2> px = mapLocal(EllipseOutline(boxPx(part.box)));
        // Closes the loop, which a polyline would otherwise leave open by one segment.
        px.push_back(px.front());
        // The width bypasses mapLocal, so it needs the scale here: 10 local units at scale 2 make
        // 20 pixels.
        b.DrawPolyline(px, part.size * unit * scale, c);
        break;
      }
      case ShapePart::Kind::Line: {
        std::vector<Vec2> px;
        for (Vec2 p : part.points) px.push_back(toPx(p));
        if (px.size() >= 2) b.DrawPolyline(px, part.size * unit * scale, c);
        break;
      }
    }
  }
}

}  // namespace inkway::game
