#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawRecording.h"
#include "engine/render/DrawStep.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderContext.h"

namespace inkway {

class Engine;
class Camera;

// The frame's drawing, plugged into Engine::render: the main camera's
// viewport is cleared to its background and every world renderer of the
// engine's scene drawn (clipped to that viewport), then each overlay pass
// (the UI canvas, the advert overlay) in ascending order over the whole
// screen, then the after-draw hooks (screenshots), then the frame is shown.
//
// The frame is a list of steps. The longest run from its start of steps
// that are keyed and have kept their key a few frames (or are settled) is
// drawn once into a layer, which later frames copy while those keys hold;
// only the steps after it are drawn again. Backends without layers draw
// every step. A keyed step drawn again with the key it had in the frame
// before sends the recording of what it drew then.
class RenderSystem {
 public:
  using Pass = std::function<void(IRenderBackend&)>;
  // Appends the steps a pass draws this frame.
  using StepPass = std::function<void(IRenderBackend&, std::vector<DrawStep>&)>;
  // Frames a step's key must hold before the step goes into the layer.
  static constexpr int kSettleFrames = 8;

  RenderSystem(Engine& engine, IRenderBackend& backend);
  ~RenderSystem();
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // Passes with equal order run in the order they were added. Returns an id
  // for RemoveOverlayPass.
  int AddOverlayPass(Pass pass, int order = 0);
  // The same for a pass that says what each of its steps is made from.
  int AddOverlaySteps(StepPass pass, int order = 0);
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
  // Of those, how many the layer showed.
  size_t lastFromLayer() const { return lastFromLayer_; }
  // Steps of the last frame, and how many of them the layer showed.
  size_t lastSteps() const { return steps_.size(); }
  size_t lastStepsFromLayer() const { return lastStepsFromLayer_; }

 private:
  struct Entry {
    int id;
    int order;
    Pass pass;
    StepPass steps;
  };
  int Insert(Entry e);
  void CollectWorld(Camera& cam);
  void DrawStepNow(size_t i);
  // How many steps from the start the layer shows this frame; bakes it anew
  // when what it showed changed or more steps have settled.
  size_t FromLayer(const std::function<void(size_t, size_t)>& draw);
  Engine& engine_;
  IRenderBackend& backend_;
  std::vector<Entry> overlays_, after_;
  int nextId_ = 1;
  size_t lastDrawn_ = 0;
  size_t lastFromLayer_ = 0;
  size_t lastStepsFromLayer_ = 0;
  std::vector<DrawStep> steps_;
  // Per step of the last frame: its key and for how many frames it held.
  std::vector<std::optional<uint64_t>> lastKeys_;
  std::vector<int> held_;
  // Recordings of the keyed steps of the last frame, by key.
  std::unordered_map<uint64_t, std::unique_ptr<DrawRecording>> recordings_;
  int layer_ = 0;
  std::vector<uint64_t> layerKeys_;
  std::optional<RenderContext> world_;
};

}  // namespace inkway
