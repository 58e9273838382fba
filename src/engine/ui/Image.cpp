#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderBackend.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawContext.h"

namespace inkway {
namespace {

constexpr int kCornerSegments = 8;
constexpr int kEllipseSegments = 48;

void AddArc(std::vector<Vec2>& out, Vec2 c, float rx, float ry, float a0, int segs) {
  for (int i = 0; i <= segs; ++i) {
    const float a = a0 + (kPi * 0.5f) * static_cast<float>(i) / static_cast<float>(segs);
    out.push_back({c.x + std::cos(a) * rx, c.y + std::sin(a) * ry});
  }
}

// Keeps the part of a convex or simple polygon left of x = limit
// (Sutherland-Hodgman against one edge).
std::vector<Vec2> ClipRight(const std::vector<Vec2>& in, float limit) {
  std::vector<Vec2> out;
  const size_t n = in.size();
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = in[i], b = in[(i + 1) % n];
    const bool ain = a.x <= limit, bin = b.x <= limit;
    if (ain) out.push_back(a);
    if (ain != bin) {
      const float t = (limit - a.x) / (b.x - a.x);
      out.push_back({limit, a.y + (b.y - a.y) * t});
    }
  }
  return out;
}

}  // namespace

std::vector<Vec2> Image::Outline() const {
  const RectTransform* rt = rectTransform();
  const Rect r = rt ? rt->rect() : Rect{};
  std::vector<Vec2> out;
  switch (shape) {
    case ImageShape::RoundedRectangle: {
      const float rad = std::clamp(cornerRadius, 0.f, std::min(r.width, r.height) * 0.5f);
      if (rad <= 0) break;
      AddArc(out, {r.x + r.width - rad, r.y + rad}, rad, rad, -kPi * 0.5f, kCornerSegments);
      AddArc(out, {r.x + r.width - rad, r.y + r.height - rad}, rad, rad, 0, kCornerSegments);
      AddArc(out, {r.x + rad, r.y + r.height - rad}, rad, rad, kPi * 0.5f, kCornerSegments);
      AddArc(out, {r.x + rad, r.y + rad}, rad, rad, kPi, kCornerSegments);
      return out;
    }
    case ImageShape::Ellipse: {
      const Vec2 c = r.center();
      for (int i = 0; i < kEllipseSegments; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / kEllipseSegments;
        out.push_back({c.x + std::cos(a) * r.width * 0.5f, c.y + std::sin(a) * r.height * 0.5f});
      }
      return out;
    }
    case ImageShape::Polygon:
      if (polygon.size() < 3) break;
      for (Vec2 p : polygon) out.push_back({r.x + p.x * r.width, r.y + p.y * r.height});
      return out;
    case ImageShape::Rectangle:
      break;
  }
  return {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
}

std::vector<Vec2> Image::FilledOutline() const {
  if (fillAmount_ <= 0) return {};
  std::vector<Vec2> o = Outline();
  if (fillAmount_ >= 1) return o;
  const RectTransform* rt = rectTransform();
  const Rect r = rt ? rt->rect() : Rect{};
  o = ClipRight(o, r.x + r.width * fillAmount_);
  return o.size() >= 3 ? o : std::vector<Vec2>{};
}

}  // namespace inkway

namespace inkway {

void Image::OnDraw(const UIDrawContext& ctx) const {
  const RectTransform* rt = rectTransform();
  const Color c = drawColor();
  if (!rt || fillAmount_ <= 0) return;
  const Transform* t = transform();
  IRenderBackend& b = ctx.backend;

  if (!sprite.empty()) {
    const TextureInfo tex = b.LoadTexture(sprite);
    if (tex) {
      // Textures are drawn upright: the rectangle's centre, size and angle
      // come from its corners, so scale and rotation still apply.
      const auto k = rt->GetWorldCorners();
      const Vec2 bl = ctx.ToScreen(k[0]), tl = ctx.ToScreen(k[1]), br = ctx.ToScreen(k[3]);
      const float w = Vec2::Distance(bl, br), h = Vec2::Distance(bl, tl);
      const float angle = std::atan2(br.y - bl.y, br.x - bl.x) * kRad2Deg;
      const float fw = w * fillAmount_;
      // Centre of the filled part, moved along the rectangle's own x axis.
      const Vec2 axis = w > 0 ? (br - bl) / w : Vec2{1, 0};
      const Vec2 centre = (bl + tl) * 0.5f + axis * (fw * 0.5f);
      const RectF dest{centre.x - fw * 0.5f, centre.y - h * 0.5f, fw, h};
      const RectF src{0, 0, tex.width * fillAmount_, static_cast<float>(tex.height)};
      b.DrawTexture(tex, dest, c, src, angle);
      return;
    }
  }

  const std::vector<Vec2> local = FilledOutline();
  if (local.size() < 3) return;
  std::vector<Vec2> px;
  px.reserve(local.size() + 1);
  for (Vec2 p : local) px.push_back(ctx.ToScreen(t->TransformPoint({p.x, p.y, 0})));
  if (c.a > 0) b.FillPolygon(px, c);
  if (outlineWidth > 0 && outlineColor.a > 0) {
    px.push_back(px.front());
    const float scale = std::abs(t->lossyScale().x);
    const Color oc{outlineColor.r * tint().r, outlineColor.g * tint().g,
                   outlineColor.b * tint().b, outlineColor.a * tint().a};
    b.DrawPolyline(px, outlineWidth * scale * ctx.pixelsPerUnit, oc);
  }
}

}  // namespace inkway
