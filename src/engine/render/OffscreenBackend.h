#pragma once
#include "engine/render/SdlRenderBackend.h"

struct SDL_Surface;

namespace inkway {

// SDL's software renderer drawing into a memory surface: no display needed,
// and the same pixels on every machine, so tests can read them back.
class OffscreenBackend : public SdlRenderBackend {
 public:
  explicit OffscreenBackend(const BackendOptions& options);
  ~OffscreenBackend() override;
  bool ok() const { return surface_ != nullptr && sdlRenderer() != nullptr; }
  void EndFrame() override;
  SDL_Surface* surface() const { return surface_; }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* owned_ = nullptr;
};

}  // namespace inkway
