#include "engine/ui/CanvasRenderer.h"

#include "engine/render/RenderBackend.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIDrawContext.h"

namespace inkway {
namespace {

void DrawTree(const GameObject* go, const UIDrawContext& ctx) {
  if (!go->activeSelf() || go->IsDestroying()) return;
  for (const auto& c : go->components())
    if (auto* g = dynamic_cast<const Graphic*>(c.get()))
      if (!g->IsDestroying() && g->enabled()) g->OnDraw(ctx);
  for (const Transform* ch : go->transform()->children()) DrawTree(ch->gameObject(), ctx);
}

}  // namespace

void CanvasRenderer::Draw(const Scene& scene, IRenderBackend& backend) {
  if (!backend.drawsPixels()) return;
  for (const Canvas* c : scene.FindObjectsOfType<Canvas>())
    if (c->enabled()) Draw(*c, backend);
}

void CanvasRenderer::Draw(const Canvas& canvas, IRenderBackend& backend) {
  if (!backend.drawsPixels() || !canvas.gameObject()->activeInHierarchy()) return;
  // The canvas covers the whole drawing area, whatever size it was fitted to.
  const float ppu = static_cast<float>(backend.width()) / canvas.size().x;
  const auto clip = backend.clipRect();
  backend.SetClipRect(std::nullopt);
  DrawTree(canvas.gameObject(), UIDrawContext{backend, canvas, ppu});
  backend.SetClipRect(clip);
}

}  // namespace inkway
