#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawKey.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace inkway {

RenderSystem::RenderSystem(Engine& engine, IRenderBackend& backend)
    : engine_(engine), backend_(backend) {
  engine_.render = [this] { Render(); };
}

RenderSystem::~RenderSystem() {
  engine_.render = nullptr;
  if (layer_) backend_.FreeLayer(layer_);
}

int RenderSystem::AddOverlayPass(Pass pass, int order) {
  const int id = nextId_++;
  auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                             [](int o, const Entry& e) { return o < e.order; });
  overlays_.insert(at, Entry{id, order, std::move(pass)});
  return id;
}

void RenderSystem::RemoveOverlayPass(int id) {
  std::erase_if(overlays_, [id](const Entry& e) { return e.id == id; });
}

int RenderSystem::AddAfterDraw(Pass hook) {
  const int id = nextId_++;
  after_.push_back(Entry{id, 0, std::move(hook)});
  return id;
}

void RenderSystem::RemoveAfterDraw(int id) {
  std::erase_if(after_, [id](const Entry& e) { return e.id == id; });
}

void RenderSystem::Render() {
  Screen::SetSize(backend_.width(), backend_.height());
  if (!backend_.drawsPixels()) return;
  using Clock = std::chrono::steady_clock;
  FrameSplit& split = engine_.split();
  auto mark = Clock::now();
  auto lap = [&](FrameSplit::Phase phase) {
    const auto now = Clock::now();
    split.ms[phase] += std::chrono::duration<double, std::milli>(now - mark).count();
    mark = now;
  };
  backend_.BeginFrame(clearColor);
  lastDrawn_ = 0;
  if (Camera* cam = Camera::main(); cam && !(worldHidden && worldHidden())) DrawWorld(*cam);
  lap(FrameSplit::World);
  backend_.SetClipRect(std::nullopt);
  // Copies: a pass may add or remove passes.
  const auto overlays = overlays_;
  for (const auto& e : overlays) e.pass(backend_);
  backend_.SetClipRect(std::nullopt);
  lap(FrameSplit::Canvas);
  const auto after = after_;
  for (const auto& e : after) e.pass(backend_);
  backend_.EndFrame();
  lap(FrameSplit::Present);
}

void RenderSystem::DrawWorld(Camera& cam) {
  const RectF vp = cam.pixelRect();
  if (vp.width <= 0 || vp.height <= 0) return;

  struct Item {
    Renderer* r;
    float z;
  };
  std::vector<Item> items;
  Scene* scene = &engine_.scene();
  for (Renderer* r : Renderer::active())
    if (r->scene() == scene && !r->IsDestroying())
      items.push_back({r, r->transform()->position().z});
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.r->sortingOrder != b.r->sortingOrder) return a.r->sortingOrder < b.r->sortingOrder;
    if (a.z != b.z) return a.z > b.z;
    return a.r->serial() < b.r->serial();
  });
  RenderContext ctx{backend_, cam, vp};
  const Color bg{cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1};

  // The static renderers at the bottom of the order go into the layer with
  // the background; the key says whether the layer still shows them as they are.
  size_t baked = 0;
  DrawKey key;
  const Transform* ct = cam.transform();
  key.Add(vp).Add(bg).Add(ct->position()).Add(ct->rotation()).Add(cam.fieldOfView);
  key.Add(backend_.width()).Add(backend_.height()).Add(backend_.antialias());
  for (; baked < items.size() && items[baked].r->isStatic; ++baked) {
    const auto k = items[baked].r->BakeKey();
    if (!k) break;
    key.Add(items[baked].r).Add(items[baked].r->serial()).Add(*k);
  }
  bool fromLayer = false;
  if (baked > 0) {
    if (layer_ != 0 && key.value() == layerKey_) {
      fromLayer = true;
    } else if (backend_.BeginLayer(layer_)) {
      backend_.FillRect(vp, bg);
      backend_.SetClipRect(vp);
      for (size_t i = 0; i < baked; ++i) items[i].r->Draw(ctx);
      backend_.EndLayer();
      layerKey_ = key.value();
      fromLayer = true;
    }
  }
  if (fromLayer) {
    backend_.DrawLayer(layer_, vp);
  } else {
    baked = 0;
    backend_.FillRect(vp, bg);
  }
  backend_.SetClipRect(vp);
  for (size_t i = baked; i < items.size(); ++i) items[i].r->Draw(ctx);
  lastDrawn_ = items.size();
  lastFromLayer_ = fromLayer ? baked : 0;
}

}  // namespace inkway
