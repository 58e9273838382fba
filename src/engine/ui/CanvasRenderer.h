#pragma once

namespace inkway {

class Scene;
class Canvas;
class IRenderBackend;

// The UI pass: draws every active canvas over the world, each graphic in
// hierarchy order (parents first, later siblings over earlier ones).
class CanvasRenderer {
 public:
  static void Draw(const Scene& scene, IRenderBackend& backend);
  static void Draw(const Canvas& canvas, IRenderBackend& backend);
};

}  // namespace inkway
