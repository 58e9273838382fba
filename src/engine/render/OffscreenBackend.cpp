/*
 * Draws into a memory surface through a software renderer that this class creates, lends to its
 * base and destroys.
 */
#include "engine/render/OffscreenBackend.h"

#include <SDL.h>

namespace inkway {

OffscreenBackend::OffscreenBackend(const BackendOptions& options) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32,
                                            SDL_PIXELFORMAT_ARGB8888);
  if (surface_) owned_ = SDL_CreateSoftwareRenderer(surface_);
  // Told by the caller, from SDL_GetError.
  if (!owned_) return;
  Attach(owned_, options.width, options.height, options);
}

OffscreenBackend::~OffscreenBackend() {
  // The base lets go of the renderer before it is destroyed, and the surface outlives the renderer
  // drawing into it.
  Detach();
  if (owned_) SDL_DestroyRenderer(owned_);
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenBackend::EndFrame() {
  if (owned_) SDL_RenderFlush(owned_);
}

}  // namespace inkway
