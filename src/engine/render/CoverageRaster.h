#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace inkway {

// A picture of thick segments painted by the CPU, for lines that grow while
// the view stays put. Each pixel keeps the largest coverage any segment gives
// it, so where pieces overlap (joints, loops, a stroke doubling back) nothing
// is covered twice, and painting segments one at a time gives exactly the
// picture of painting them all at once.
//
// Pixels are white with the coverage as alpha (32-bit ARGB, rows from the
// top), ready to be tinted by the line's colour when drawn.
class CoverageRaster {
 public:
  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixel rows from the top, x1 and y1 past the end
    bool empty() const { return x1 <= x0 || y1 <= y0; }
  };

  // Clears too.
  void Resize(int width, int height);
  void Clear();
  int width() const { return width_; }
  int height() const { return height_; }
  // The segment a-b (pixels, origin bottom left) thickened to `radius` on
  // every side, round at both ends, fading to clear over `feather` pixels
  // outside that (hard-edged when 0), as a mesh's soft rim does.
  void AddCapsule(Vec2 a, Vec2 b, float radius, float feather);
  const uint32_t* pixels() const { return pixels_.data(); }
  uint8_t CoverageAt(int x, int yFromTop) const {
    return static_cast<uint8_t>(pixels_[static_cast<size_t>(yFromTop) * width_ + x] >> 24);
  }
  // What changed since the last call, then forgotten.
  Box TakeDirty();
  // Everything painted since the last clear.
  const Box& inked() const { return inked_; }

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint32_t> pixels_;
  Box dirty_, inked_;
};

}  // namespace inkway
