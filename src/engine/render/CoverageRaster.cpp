/*
 * Paints round-ended segments into a CPU pixel buffer and tracks two boxes over it. The dirty box
 * gathers changes until TakeDirty() hands them over, while the inked box bounds what Clear() must
 * wipe. AddCapsule() grows both.
 */
#include "engine/render/CoverageRaster.h"

#include <algorithm>
#include <cmath>

namespace inkway {

namespace {
constexpr uint32_t kClearWhite = 0x00FFFFFFu;

// Only `into` is tested for emptiness, so `b` must not be empty; both callers return early before
// passing such a box.
void Grow(CoverageRaster::Box& into, const CoverageRaster::Box& b) {
  if (into.empty()) {
    into = b;
    return;
  }
  into = {std::min(into.x0, b.x0), std::min(into.y0, b.y0), std::max(into.x1, b.x1),
          std::max(into.y1, b.y1)};
}
}  // namespace

void CoverageRaster::Resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), kClearWhite);
  // The new buffer is not reported as dirty, so whoever copies the pixels must start afresh after
  // a resize.
  dirty_ = inked_ = {};
}

void CoverageRaster::Clear() {
  if (inked_.empty()) return;
  for (int y = inked_.y0; y < inked_.y1; ++y)
    std::fill_n(pixels_.begin() + static_cast<ptrdiff_t>(y) * width_ + inked_.x0,
                inked_.x1 - inked_.x0, kClearWhite);
  // Wiped pixels count as changed too, so the next TakeDirty() covers them.
  Grow(dirty_, inked_);
  inked_ = {};
}

void CoverageRaster::AddCapsule(Vec2 a, Vec2 b, float radius, float feather) {
  if (width_ == 0 || height_ == 0 || radius <= 0) return;
  const float reach = radius + std::max(feather, 0.0f);
  // Pixel centres within reach, in rows from the top.
  const float h = static_cast<float>(height_);
  const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - reach)));
  const int x1 = std::min(width_, static_cast<int>(std::ceil(std::max(a.x, b.x) + reach)) + 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(h - std::max(a.y, b.y) - reach)));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(h - std::min(a.y, b.y) + reach)) + 1);
  if (x1 <= x0 || y1 <= y0) return;
  const Vec2 ab = b - a;
  const float len2 = Vec2::Dot(ab, ab);
  // A segment of no length gets 0 here, which pins t to 0 and paints a dot around a.
  const float inv = len2 > 1e-12f ? 1.0f / len2 : 0.0f;
  const float reach2 = reach * reach;
  for (int y = y0; y < y1; ++y) {
    // Rows run down while points run up: with height 100, row 0 has its centre at 99.5.
    const float py = h - (static_cast<float>(y) + 0.5f);
    uint32_t* row = pixels_.data() + static_cast<size_t>(y) * width_;
    for (int x = x0; x < x1; ++x) {
      const Vec2 p{static_cast<float>(x) + 0.5f, py};
      const float t = std::clamp(Vec2::Dot(p - a, ab) * inv, 0.0f, 1.0f);
      const Vec2 d = p - (a + ab * t);
      const float d2 = Vec2::Dot(d, d);
      if (d2 > reach2) continue;
      uint32_t alpha = 255;
      if (feather > 0) {
        const float dist = std::sqrt(d2);
        // With radius 2 and feather 1, a distance of 2.5 gives alpha 128.
        if (dist > radius)
          alpha = static_cast<uint32_t>(std::lround((reach - dist) / feather * 255.0f));
      } else if (d2 > radius * radius) {
        continue;
      }
      if (alpha > (row[x] >> 24)) row[x] = (alpha << 24) | 0x00FFFFFFu;
    }
  }
  const Box box{x0, y0, x1, y1};
  // The whole search box is added, even where no pixel changed.
  Grow(dirty_, box);
  Grow(inked_, box);
}

CoverageRaster::Box CoverageRaster::TakeDirty() {
  const Box d = dirty_;
  dirty_ = {};
  return d;
}

}  // namespace inkway
