/*
 * Builds each frame as a list of steps, the world's first and then the overlays', and draws as few
 * of them as it can. Render collects the steps, and FromLayer works out their keys and picks the
 * leading run that the layer can show. DrawStepNow then draws the rest, directly or from a
 * recording. FromLayer has to run before any step is drawn, because DrawStepNow reads the
 * lastKeys_ and held_ it fills. Keys are compared by position in the list, so a step added early
 * shifts the later ones and restarts their counts.
 */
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
  // The hook captured `this`, so it must not outlive the system. The backend is used here too and
  // has to still exist.
  engine_.render = nullptr;
  if (layer_) backend_.FreeLayer(layer_);
}

int RenderSystem::Insert(Entry e) {
  e.id = nextId_++;
  // upper_bound lands after entries of equal order: adding order 0 to 0, 0, 5 puts the new pass
  // third.
  auto at = std::upper_bound(overlays_.begin(), overlays_.end(), e.order,
                             [](int o, const Entry& x) { return o < x.order; });
  const int id = e.id;
  overlays_.insert(at, std::move(e));
  return id;
}

int RenderSystem::AddOverlayPass(Pass pass, int order) {
  return Insert(Entry{0, order, std::move(pass), nullptr});
}

int RenderSystem::AddOverlaySteps(StepPass pass, int order) {
  return Insert(Entry{0, order, nullptr, std::move(pass)});
}

void RenderSystem::RemoveOverlayPass(int id) {
  std::erase_if(overlays_, [id](const Entry& e) { return e.id == id; });
}

int RenderSystem::AddAfterDraw(Pass hook) {
  const int id = nextId_++;
  after_.push_back(Entry{id, 0, std::move(hook), nullptr});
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
  steps_.clear();
  world_.reset();
  if (Camera* cam = Camera::main(); cam && !(worldHidden && worldHidden())) CollectWorld(*cam);
  const size_t worldSteps = steps_.size();
  lap(FrameSplit::World);
  // Copies: a pass may add or remove passes.
  const auto overlays = overlays_;
  for (const auto& e : overlays) {
    if (e.steps) {
      e.steps(backend_, steps_);
    } else {
      DrawStep s;
      // Points into the local copy `overlays`, so the step may only be drawn during this call. It
      // gets no key, which ends the run the layer can hold.
      s.draw = [p = &e.pass](IRenderBackend& g) { (*p)(g); };
      steps_.push_back(std::move(s));
    }
  }
  lap(FrameSplit::Canvas);

  // Each range is timed as the world's or the canvas's, whichever it belongs to.
  auto draw = [&](size_t from, size_t to) {
    auto run = [&](size_t a, size_t b) {
      for (size_t i = a; i < b; ++i) DrawStepNow(i);
    };
    // With 5 world steps, draw(3, 8) runs 3 to 4 as world and 5 to 7 as canvas; a range wholly on
    // one side leaves the other loop empty.
    run(from, std::min(to, worldSteps));
    lap(FrameSplit::World);
    run(std::max(from, worldSteps), to);
    lap(FrameSplit::Canvas);
  };
  const size_t kept = FromLayer(draw);
  if (kept > 0) {
    backend_.DrawLayer(layer_, RectF{0, 0, static_cast<float>(backend_.width()),
                                     static_cast<float>(backend_.height())});
    lap(kept > worldSteps ? FrameSplit::Canvas : FrameSplit::World);
  }
  draw(kept, steps_.size());
  backend_.SetClipRect(std::nullopt);
  // One less than the steps, since the first world step is the background and not a renderer.
  lastDrawn_ = worldSteps > 0 ? worldSteps - 1 : 0;
  lastFromLayer_ = std::min(kept, worldSteps) > 0 ? std::min(kept, worldSteps) - 1 : 0;
  lastStepsFromLayer_ = kept;
  // Only the recordings this frame's steps may use again are kept.
  std::unordered_map<uint64_t, std::unique_ptr<DrawRecording>> keep;
  for (const auto& k : lastKeys_)
    if (k)
      if (auto it = recordings_.find(*k); it != recordings_.end()) keep.insert(std::move(*it));
  recordings_ = std::move(keep);
  const auto after = after_;
  for (const auto& e : after) e.pass(backend_);
  backend_.EndFrame();
  lap(FrameSplit::Present);
}

void RenderSystem::DrawStepNow(size_t i) {
  const DrawStep& s = steps_[i];
  if (backend_.clipRect() != s.clip) backend_.SetClipRect(s.clip);
  // A step seen for the first time with this key is drawn as it is: most
  // keys that change keep changing, and recording them would be wasted.
  if (!lastKeys_[i] || held_[i] == 0) {
    s.draw(backend_);
    return;
  }
  auto& rec = recordings_[*lastKeys_[i]];
  if (!rec) {
    // Made on the second frame in a row with this key, then replayed for as long as the key holds.
    rec = std::make_unique<DrawRecording>();
    DrawRecording::Recorder recorder(backend_, *rec);
    s.draw(recorder);
  }
  rec->Replay(backend_);
}

size_t RenderSystem::FromLayer(const std::function<void(size_t, size_t)>& draw) {
  // Everything a step's pixels depend on that no step knows of.
  DrawKey frame;
  frame.Add(backend_.width()).Add(backend_.height()).Add(backend_.antialias()).Add(clearColor);
  const size_t n = steps_.size();
  std::vector<std::optional<uint64_t>> keys(n);
  std::vector<int> held(n, 0);
  size_t settled = 0;
  bool run = true;
  for (size_t i = 0; i < n; ++i) {
    const DrawStep& s = steps_[i];
    if (s.key) {
      DrawKey k = frame;
      k.Add(*s.key).Add(s.clip.has_value());
      if (s.clip) k.Add(*s.clip);
      keys[i] = k.value();
    }
    // A key counts 0 in the frame it first appears, so with kSettleFrames at 8 an unsettled step
    // qualifies in its ninth frame in a row.
    if (keys[i] && i < lastKeys_.size() && lastKeys_[i] == keys[i]) held[i] = held_[i] + 1;
    // The run stops at the first step that fails, even if later ones have settled, because those
    // must be drawn on top of it.
    run = run && keys[i] && (s.settled || held[i] >= kSettleFrames);
    if (run) settled = i + 1;
  }
  // Stored before the bake below, whose draw calls read both.
  lastKeys_ = std::move(keys);
  held_ = std::move(held);

  bool valid = !layerKeys_.empty() && layerKeys_.size() <= n;
  for (size_t i = 0; valid && i < layerKeys_.size(); ++i) valid = lastKeys_[i] == layerKeys_[i];
  if (valid && settled <= layerKeys_.size()) return layerKeys_.size();
  // Forgotten before baking, so that if BeginLayer fails no later frame takes the old keys for a
  // usable picture.
  layerKeys_.clear();
  if (settled == 0 || !backend_.BeginLayer(layer_, clearColor)) return 0;
  draw(0, settled);
  backend_.EndLayer();
  for (size_t i = 0; i < settled; ++i) layerKeys_.push_back(*lastKeys_[i]);
  return settled;
}

void RenderSystem::CollectWorld(Camera& cam) {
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
  // Larger z is drawn first, so smaller z ends up on top. The serial settles ties, as the order of
  // the active list changes when renderers are removed.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.r->sortingOrder != b.r->sortingOrder) return a.r->sortingOrder < b.r->sortingOrder;
    if (a.z != b.z) return a.z > b.z;
    return a.r->serial() < b.r->serial();
  });
  world_.emplace(RenderContext{backend_, cam, vp});
  const Color bg{cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1};
  // What every world step's pixels depend on besides the renderer itself.
  DrawKey view;
  const Transform* ct = cam.transform();
  view.Add(vp).Add(bg).Add(ct->position()).Add(ct->rotation()).Add(cam.fieldOfView);

  DrawStep background;
  background.draw = [vp, bg](IRenderBackend& g) { g.FillRect(vp, bg); };
  background.key = view.value();
  background.settled = true;
  steps_.push_back(std::move(background));
  for (const Item& it : items) {
    DrawStep s;
    // The context is rebuilt around `g`, which may be a recorder instead of the real backend.
    // `ctx` points into the member world_, which outlasts this function.
    s.draw = [r = it.r, ctx = &*world_](IRenderBackend& g) {
      RenderContext c{g, ctx->camera, ctx->viewport};
      r->Draw(c);
    };
    if (const auto k = it.r->BakeKey()) {
      DrawKey key = view;
      // The serial tells a new renderer from a destroyed one whose address it reuses.
      key.Add(it.r).Add(it.r->serial()).Add(*k);
      s.key = key.value();
    }
    s.settled = it.r->isStatic;
    s.clip = vp;
    steps_.push_back(std::move(s));
  }
}

}  // namespace inkway
