/*
 * Turns the canvases of a scene into draw calls, or into steps that can be run later. The tree
 * under a canvas is flattened into a list in paint order, and drawing starts at the last graphic
 * that hides the screen, because nothing before it could show. Drawing a scene collects steps and
 * runs them, while drawing a single canvas calls its graphics directly. Lists and steps hold raw
 * pointers, so the scene must not lose objects while they are in use.
 */
#include "engine/ui/CanvasRenderer.h"

#include <vector>

#include "engine/render/DrawKey.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIDrawContext.h"

namespace inkway {
namespace {

// The graphics in drawing order: parents first, later siblings over earlier ones.
void Gather(const GameObject* go, std::vector<const Graphic*>& out) {
  // An inactive or dying object takes its whole subtree out, whereas a disabled graphic drops just
  // itself and its children are still visited.
  if (!go->activeSelf() || go->IsDestroying()) return;
  for (const auto& c : go->components())
    if (auto* g = dynamic_cast<const Graphic*>(c.get()))
      if (!g->IsDestroying() && g->enabled()) out.push_back(g);
  for (const Transform* ch : go->transform()->children()) Gather(ch->gameObject(), out);
}

// A backend 540 pixels wide under a canvas 1080 units wide gives 0.5 pixels per unit.
float PixelsPerUnit(const Canvas& canvas, const IRenderBackend& backend) {
  // The canvas covers the whole drawing area, whatever size it was fitted to.
  return static_cast<float>(backend.width()) / canvas.size().x;
}

// Index of the topmost graphic that hides the whole screen, else 0.
size_t FirstVisible(const std::vector<const Graphic*>& list, const UIDrawContext& ctx) {
  // The index is tested before it is decremented, so the body sees size - 1 down to 0 and an empty
  // list is not entered.
  for (size_t i = list.size(); i-- > 0;)
    if (list[i]->CoversScreen(ctx)) return i;
  return 0;
}

std::vector<const Canvas*> ActiveCanvases(const Scene& scene) {
  std::vector<const Canvas*> out;
  for (const Canvas* c : scene.FindObjectsOfType<Canvas>())
    if (c->enabled() && c->gameObject()->activeInHierarchy()) out.push_back(c);
  return out;
}

}  // namespace

void CanvasRenderer::Draw(const Scene& scene, IRenderBackend& backend) {
  std::vector<DrawStep> steps;
  Collect(scene, backend, steps);
  const auto clip = backend.clipRect();
  backend.SetClipRect(std::nullopt);
  for (const DrawStep& s : steps) s.draw(backend);
  backend.SetClipRect(clip);
}

void CanvasRenderer::Collect(const Scene& scene, IRenderBackend& backend,
                             std::vector<DrawStep>& out) {
  // Leaving here adds no steps, so a caller's list stays as it was.
  if (!backend.drawsPixels()) return;
  const auto canvases = ActiveCanvases(scene);
  // A later canvas that hides the screen hides the earlier ones too.
  size_t first = 0;
  for (size_t i = canvases.size(); i-- > 0;)
    if (CoversScreen(*canvases[i], backend)) {
      first = i;
      break;
    }
  for (size_t c = first; c < canvases.size(); ++c) {
    const Canvas* canvas = canvases[c];
    const UIDrawContext ctx{backend, *canvas, PixelsPerUnit(*canvas, backend)};
    std::vector<const Graphic*> list;
    Gather(canvas->gameObject(), list);
    for (size_t i = FirstVisible(list, ctx); i < list.size(); ++i) {
      DrawStep s;
      // The context is rebuilt from the backend the step is run with, since ctx refers to locals
      // of this loop and is gone by then.
      s.draw = [g = list[i], canvas](IRenderBackend& b) {
        g->OnDraw(UIDrawContext{b, *canvas, PixelsPerUnit(*canvas, b)});
      };
      // Without a bake key the step's key is left as constructed.
      if (const auto k = list[i]->BakeKey(ctx)) {
        // A graphic is keyed by itself too: two equal graphics are two steps.
        DrawKey key;
        key.Add(list[i]).Add(ctx.pixelsPerUnit).Add(*k);
        s.key = key.value();
      }
      out.push_back(std::move(s));
    }
  }
}

void CanvasRenderer::Draw(const Canvas& canvas, IRenderBackend& backend) {
  if (!backend.drawsPixels() || !canvas.gameObject()->activeInHierarchy()) return;
  const auto clip = backend.clipRect();
  backend.SetClipRect(std::nullopt);
  const UIDrawContext ctx{backend, canvas, PixelsPerUnit(canvas, backend)};
  std::vector<const Graphic*> list;
  Gather(canvas.gameObject(), list);
  for (size_t i = FirstVisible(list, ctx); i < list.size(); ++i) list[i]->OnDraw(ctx);
  backend.SetClipRect(clip);
}

bool CanvasRenderer::CoversScreen(const Canvas& canvas, IRenderBackend& backend) {
  if (!backend.drawsPixels() || !canvas.gameObject()->activeInHierarchy()) return false;
  const UIDrawContext ctx{backend, canvas, PixelsPerUnit(canvas, backend)};
  std::vector<const Graphic*> list;
  Gather(canvas.gameObject(), list);
  // Position in the list does not matter here: graphics above the covering one hide the world just
  // as well.
  for (const Graphic* g : list)
    if (g->CoversScreen(ctx)) return true;
  return false;
}

bool CanvasRenderer::CoversScreen(const Scene& scene, IRenderBackend& backend) {
  if (!backend.drawsPixels()) return false;
  for (const Canvas* c : ActiveCanvases(scene))
    if (CoversScreen(*c, backend)) return true;
  return false;
}

}  // namespace inkway
