#pragma once

namespace inkway {

// The size of the game's drawing area in pixels: the window's letterboxed
// area, the offscreen surface, or whatever a script or test sets.
class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  // Ignores sizes below one pixel.
  static void SetSize(int width, int height);

 private:
  static inline int width_ = 540;
  static inline int height_ = 960;
};

}  // namespace inkway
