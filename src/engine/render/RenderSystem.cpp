#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace inkway {

RenderSystem::RenderSystem(Engine& engine, IRenderBackend& backend)
    : engine_(engine), backend_(backend) {
  engine_.render = [this] { Render(); };
}

RenderSystem::~RenderSystem() {
  engine_.render = nullptr;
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
  backend_.FillRect(vp,
                    Color{cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1});
  backend_.SetClipRect(vp);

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
  for (const Item& it : items) it.r->Draw(ctx);
  lastDrawn_ = items.size();
}

}  // namespace inkway
