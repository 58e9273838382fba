/*
 * Builds the backend that `kind` names and passes its ownership to the caller. A backend that
 * reports not ok() is destroyed here, and the caller gets null.
 */
#include "engine/render/NullBackend.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/WindowBackend.h"

namespace inkway {

std::unique_ptr<IRenderBackend> CreateRenderBackend(BackendKind kind, const BackendOptions& o) {
  switch (kind) {
    case BackendKind::Null:
      return std::make_unique<NullBackend>(o.width, o.height);
    case BackendKind::Offscreen: {
      auto b = std::make_unique<OffscreenBackend>(o);
      if (b->ok()) return b;
      return nullptr;
    }
    case BackendKind::Window: {
      auto b = std::make_unique<WindowBackend>(o);
      if (b->ok()) return b;
      return nullptr;
    }
  }
  // Reached only when `kind` matches none of the cases.
  return nullptr;
}

}  // namespace inkway
