/*
 * Draws an image element as either a sprite or a single-colour shape. For a shape, the outline is
 * built in the element's local units, cut to the fill amount, triangulated, cached, and mapped to
 * the screen at draw time. A sprite is instead scaled into the rectangle, and a partial fill is
 * made with the clip rectangle. The cache and the screen point buffer are members written while
 * drawing, so one image must not be drawn from two threads at once.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/render/DrawKey.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Tint.h"
#include "engine/render/Triangulate.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawContext.h"

namespace inkway {
namespace {

constexpr int kCornerSegments = 8;
constexpr int kEllipseSegments = 48;

// Adds a quarter turn counter-clockwise from a0. Both ends are included, so 8 segments give 9
// points.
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
    // The modulo joins the last point back to the first, so the closing edge is cut too.
    const Vec2 a = in[i], b = in[(i + 1) % n];
    const bool ain = a.x <= limit, bin = b.x <= limit;
    if (ain) out.push_back(a);
    if (ain != bin) {
      // The ends lie on different sides of the limit, so b.x - a.x cannot be zero. From x = 0 to
      // 10 with limit 4, t is 0.4.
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
      // The radius is held to half the shorter side so opposite arcs cannot overlap: a 100 x 40
      // rectangle with radius 30 uses 20 and gets round ends.
      const float rad = std::clamp(cornerRadius, 0.f, std::min(r.width, r.height) * 0.5f);
      if (rad <= 0) break;
      // The arcs run from the bottom-right corner counter-clockwise, and the straight sides come
      // from joining the end of one arc to the start of the next.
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
      // Too few points for an area falls back to the plain rectangle below.
      if (polygon.size() < 3) break;
      // Points are fractions of the rectangle: with r.x = -100 and width 200, p.x = 0.75 lands at
      // 50.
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
  // With r.x = -100, width 200 and a fill of 0.25, the cut is at x = -50.
  o = ClipRight(o, r.x + r.width * fillAmount_);
  return o.size() >= 3 ? o : std::vector<Vec2>{};
}

}  // namespace inkway

namespace inkway {

void Image::OnDraw(const UIDrawContext& ctx) const {
  // DrawSprite uses the rectangle without a check and relies on this test.
  if (!rectTransform() || fillAmount_ <= 0) return;
  const Color c = drawColor();
  if (sprite)
    DrawSprite(ctx, *sprite, c);
  else
    DrawShape(ctx, c);
}

bool Image::CoversScreen(const UIDrawContext& ctx) const {
  // Only a plain opaque rectangle: a subclass may draw something else.
  if (typeid(*this) != typeid(Image) || sprite || fillAmount_ < 1 || drawColor().a < 1)
    return false;
  if (shape != ImageShape::Rectangle &&
      !(shape == ImageShape::RoundedRectangle && cornerRadius <= 0))
    return false;
  const RectTransform* rt = rectTransform();
  if (!rt) return false;
  const Quat q = transform()->rotation();
  // Two opposite corners describe the covered area only while the rectangle is upright, so any
  // rotation counts as not covering.
  if (q.x != 0 || q.y != 0 || q.z != 0) return false;
  const auto k = rt->GetWorldCorners();
  const Vec2 lo = ctx.ToScreen(k[0]), hi = ctx.ToScreen(k[2]);
  const float w = static_cast<float>(ctx.backend.width()),
              h = static_cast<float>(ctx.backend.height());
  // Taking min and max keeps the test right when a negative scale or the mapping to the screen
  // swaps the corners.
  return std::min(lo.x, hi.x) <= 0 && std::min(lo.y, hi.y) <= 0 && std::max(lo.x, hi.x) >= w &&
         std::max(lo.y, hi.y) >= h;
}

std::optional<uint64_t> Image::BakeKey(const UIDrawContext&) const {
  DrawKey k;
  AddLook(k);
  k.Add(shape).Add(cornerRadius).Add(outlineWidth).Add(outlineColor).Add(fillAmount_);
  k.AddAll(std::span<const Vec2>(polygon)).Add(preserveAspect);
  // The sprite counts by address and by what it adds to the key itself, so swapping it changes the
  // key.
  k.Add(sprite.get());
  if (sprite) sprite->AddTo(k);
  return k.value();
}

const Image::Tessellation& Image::Tessellated() const {
  const RectTransform* rt = rectTransform();
  const Rect r = rt ? rt->rect() : Rect{};
  Tessellation& t = tess_;
  // The comparison uses the local rectangle, so moving, turning, scaling or recolouring the
  // element keeps the cached triangles. A new input to the outline must be added both here and to
  // the copies below.
  if (t.made && t.x == r.x && t.y == r.y && t.width == r.width && t.height == r.height &&
      t.shape == shape && t.cornerRadius == cornerRadius && t.fill == fillAmount_ &&
      t.polygon == polygon)
    return t;
  t.made = true;
  t.x = r.x, t.y = r.y, t.width = r.width, t.height = r.height;
  t.shape = shape;
  t.cornerRadius = cornerRadius;
  t.fill = fillAmount_;
  t.polygon = polygon;
  t.outline = FilledOutline();
  t.triangles = t.outline.size() >= 3 ? Triangulate(t.outline) : std::vector<int>{};
  return t;
}

void Image::DrawShape(const UIDrawContext& ctx, Color c) const {
  const Transform* t = transform();
  IRenderBackend& b = ctx.backend;
  const Tessellation& tess = Tessellated();
  if (tess.outline.size() < 3) return;
  // Reusing the member keeps its capacity, which avoids an allocation on each draw.
  std::vector<Vec2>& px = screen_;
  px.clear();
  for (Vec2 p : tess.outline) px.push_back(ctx.ToScreen(t->TransformPoint({p.x, p.y, 0})));
  if (c.a > 0) b.FillPolygon(px, tess.triangles, c);
  if (outlineWidth > 0 && outlineColor.a > 0) {
    // Repeating the first point closes the line. It must come after the fill, whose triangles were
    // made for the outline without the repeat.
    px.push_back(px.front());
    const float scale = std::abs(t->lossyScale().x);
    // A width of 4 units at scale 2 and 0.5 pixels per unit is 4 pixels. The outline takes the
    // tint but not the fill colour, so it can show around a fully transparent shape.
    b.DrawPolyline(px, outlineWidth * scale * ctx.pixelsPerUnit, Tint(outlineColor, tint()));
  }
}

void Image::DrawSprite(const UIDrawContext& ctx, const Sprite& s, Color c) const {
  const Rect r = rectTransform()->rect();
  const Transform* t = transform();
  IRenderBackend& b = ctx.backend;

  // The sprite's own extent, fitted into the rectangle.
  Vec2 lo{0, 0}, hi{0, 0};
  if (s.isImage()) {
    // A pivot of (0.5, 0.5) and a size of 200 x 100 give an extent from (-100, -50) to (100, 50).
    lo = {-s.pivot.x * s.size.x, -s.pivot.y * s.size.y};
    hi = lo + s.size;
  } else {
    bool first = true;
    for (const auto& sh : s.shapes)
      for (Vec2 p : sh.points) {
        // The first point replaces the starting zeros; otherwise a drawing away from the origin
        // would have its box stretched to include it.
        lo = first ? p : Vec2{std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = first ? p : Vec2{std::max(hi.x, p.x), std::max(hi.y, p.y)};
        first = false;
      }
  }
  const Vec2 ext = hi - lo;
  // An extent without width or height would divide by zero below.
  if (ext.x <= 0 || ext.y <= 0) return;
  Vec2 k{r.width / ext.x, r.height / ext.y};
  // A 200 x 100 sprite in a 400 x 400 rectangle has factors 2 and 4; taking 2 for both draws it
  // 400 x 200, centred.
  if (preserveAspect) k.x = k.y = std::min(k.x, k.y);
  const Vec2 mid = (lo + hi) * 0.5f, centre = r.center();
  auto toLocal = [&](Vec2 p) {
    return Vec2{centre.x + (p.x - mid.x) * k.x, centre.y + (p.y - mid.y) * k.y};
  };
  auto toScreen = [&](Vec2 p) {
    const Vec2 l = toLocal(p);
    return ctx.ToScreen(t->TransformPoint({l.x, l.y, 0}));
  };

  // A partial fill cuts the drawing at a screen column; exact for upright
  // images, which is how bars are used.
  const auto oldClip = b.clipRect();
  if (fillAmount_ < 1) {
    const auto k4 = rectTransform()->GetWorldCorners();
    const Vec2 bl = ctx.ToScreen(k4[0]), tr = ctx.ToScreen(k4[2]);
    const float x0 = std::min(bl.x, tr.x), y0 = std::min(bl.y, tr.y);
    RectF cut{x0, y0, std::abs(tr.x - bl.x) * fillAmount_, std::abs(tr.y - bl.y)};
    if (oldClip) {
      // The far edges are computed before cut.x and cut.y move, since they depend on the old
      // values. A cut from 0 to 100 inside a clip from 60 to 200 becomes x = 60, width 40; without
      // overlap the size is held at zero.
      const float cx1 = std::min(cut.x + cut.width, oldClip->x + oldClip->width);
      const float cy1 = std::min(cut.y + cut.height, oldClip->y + oldClip->height);
      cut.x = std::max(cut.x, oldClip->x);
      cut.y = std::max(cut.y, oldClip->y);
      cut.width = std::max(0.f, cx1 - cut.x);
      cut.height = std::max(0.f, cy1 - cut.y);
    }
    b.SetClipRect(cut);
  }

  if (s.isImage()) {
    const TextureInfo tex = b.LoadTexture(s.texturePath);
    if (tex) {
      // Size and angle are measured between mapped corners, so the element's scale and rotation
      // are already in them. The box is placed upright around the centre, and the angle is passed
      // separately.
      const Vec2 bl = toScreen(lo), br = toScreen({hi.x, lo.y}), tl = toScreen({lo.x, hi.y});
      const float w = Vec2::Distance(bl, br), h = Vec2::Distance(bl, tl);
      const float angle = std::atan2(br.y - bl.y, br.x - bl.x) * kRad2Deg;
      const Vec2 cen = (toScreen(hi) + bl) * 0.5f;
      b.DrawTexture(tex, {cen.x - w * 0.5f, cen.y - h * 0.5f, w, h}, c, std::nullopt, angle);
    }
  } else {
    std::vector<Vertex> verts;
    for (const auto& sh : s.shapes) {
      const Color col = Tint(sh.color, c);
      if (col.a <= 0 || sh.points.size() < 3) continue;
      verts.clear();
      for (Vec2 p : sh.points) verts.push_back({toScreen(p), col, {}});
      // Stored triangles index the shape's points, and verts keeps the same order. A shape without
      // them is handed over as a bare outline.
      if (!sh.triangles.empty()) {
        b.DrawGeometry(verts, sh.triangles);
      } else {
        std::vector<Vec2> outline;
        for (const Vertex& v : verts) outline.push_back(v.position);
        b.FillPolygon(outline, col);
      }
    }
  }
  // Puts back the caller's clip, under the same condition that replaced it.
  if (fillAmount_ < 1) b.SetClipRect(oldClip);
}

}  // namespace inkway
