/*
 * Updates the shared drawing size, changing both dimensions together or neither.
 */
#include "engine/core/Screen.h"

namespace inkway {

void Screen::SetSize(int width, int height) {
  if (width < 1 || height < 1) return;
  width_ = width;
  height_ = height;
}

}  // namespace inkway
