#pragma once
#include <vector>

#include "engine/render/DrawStep.h"

namespace inkway {

class Scene;
class Canvas;
class IRenderBackend;

// The UI pass: draws every active canvas over the world, each graphic in
// hierarchy order (parents first, later siblings over earlier ones). What
// lies under an opaque graphic that fills the screen is not drawn at all.
class CanvasRenderer {
 public:
  static void Draw(const Scene& scene, IRenderBackend& backend);
  static void Draw(const Canvas& canvas, IRenderBackend& backend);
  // The same drawing as steps, one per graphic, keyed by what it draws.
  static void Collect(const Scene& scene, IRenderBackend& backend, std::vector<DrawStep>& out);
  // Whether some graphic hides the whole screen, so the world under the UI
  // need not be drawn.
  static bool CoversScreen(const Scene& scene, IRenderBackend& backend);
  static bool CoversScreen(const Canvas& canvas, IRenderBackend& backend);
};

}  // namespace inkway
