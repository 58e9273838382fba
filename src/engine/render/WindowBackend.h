#pragma once
#include "engine/render/SdlRenderBackend.h"

struct SDL_Window;

namespace inkway {

// The game window: an accelerated SDL renderer where the system has one,
// else the software one. The drawing area keeps the aspect of the size it
// was opened with; resizing adds black bars instead of stretching.
class WindowBackend : public SdlRenderBackend {
 public:
  explicit WindowBackend(const BackendOptions& options);
  ~WindowBackend() override;
  bool ok() const { return window_ != nullptr && sdlRenderer() != nullptr; }
  void BeginFrame(Color clear) override;
  void EndFrame() override;

  SDL_Window* window() const { return window_; }
  bool accelerated() const { return accelerated_; }
  // Recomputes the area after the window changed size.
  void Relayout();
  // A window position (SDL's points, origin top left) as a drawing-area
  // pixel with origin bottom left; outside the bars it lies out of range.
  Vec2 WindowToArea(float windowX, float windowY) const;
  RectF areaInWindow() const { return area_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* owned_ = nullptr;
  bool accelerated_ = false;
  float aspect_;
  RectF area_{};  // in output pixels, origin top left
};

}  // namespace inkway
