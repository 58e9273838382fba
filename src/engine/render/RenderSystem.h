#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace inkway {

class Engine;
class Camera;

// The frame's drawing, plugged into Engine::render: the main camera's
// viewport is cleared to its background and every world renderer of the
// engine's scene drawn (clipped to that viewport), then each overlay pass
// (the UI canvas, the advert overlay) in ascending order over the whole
// screen, then the after-draw hooks (screenshots), then the frame is shown.
class RenderSystem {
 public:
  using Pass = std::function<void(IRenderBackend&)>;

  RenderSystem(Engine& engine, IRenderBackend& backend);
  ~RenderSystem();
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // Passes with equal order run in the order they were added. Returns an id
  // for RemoveOverlayPass.
  int AddOverlayPass(Pass pass, int order = 0);
  void RemoveOverlayPass(int id);
  // Runs after every pass and before the frame is presented (the back
  // buffer is only readable then).
  int AddAfterDraw(Pass hook);
  void RemoveAfterDraw(int id);

  // Draws one frame now (Engine::render calls this).
  void Render();

  IRenderBackend& backend() { return backend_; }
  // Colour outside the camera's viewport (the banner strip, bars).
  Color clearColor{0, 0, 0, 1};
  // True when an overlay will hide the whole screen (a full-screen opaque
  // panel), so the world is not drawn.
  std::function<bool()> worldHidden;
  size_t lastDrawnRenderers() const { return lastDrawn_; }
  // Of those, how many the static layer showed.
  size_t lastFromLayer() const { return lastFromLayer_; }

 private:
  struct Entry {
    int id;
    int order;
    Pass pass;
  };
  void DrawWorld(Camera& cam);
  Engine& engine_;
  IRenderBackend& backend_;
  std::vector<Entry> overlays_, after_;
  int nextId_ = 1;
  size_t lastDrawn_ = 0;
  size_t lastFromLayer_ = 0;
  int layer_ = 0;
  uint64_t layerKey_ = 0;
};

}  // namespace inkway
