#include "engine/render/OffscreenBackend.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace inkway {

OffscreenBackend::OffscreenBackend(const BackendOptions& options) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32,
                                            SDL_PIXELFORMAT_ARGB8888);
  if (surface_) owned_ = SDL_CreateSoftwareRenderer(surface_);
  if (!owned_) {
    spdlog::error("offscreen renderer: {}", SDL_GetError());
    return;
  }
  Attach(owned_, options.width, options.height, options);
}

OffscreenBackend::~OffscreenBackend() {
  Detach();
  if (owned_) SDL_DestroyRenderer(owned_);
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenBackend::EndFrame() {
  if (owned_) SDL_RenderFlush(owned_);
}

}  // namespace inkway
