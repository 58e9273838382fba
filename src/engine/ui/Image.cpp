#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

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
