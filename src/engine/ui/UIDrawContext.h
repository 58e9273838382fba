#pragma once
#include "engine/core/Math.h"

namespace inkway {

class IRenderBackend;
class Canvas;

// What a graphic draws with: the backend, and the mapping from canvas space
// (an element's world space) to the backend's pixels.
struct UIDrawContext {
  IRenderBackend& backend;
  const Canvas& canvas;
  float pixelsPerUnit = 1;

  Vec2 ToScreen(Vec3 canvasPoint) const { return canvasPoint.xy() * pixelsPerUnit; }
};

}  // namespace inkway
