// One offscreen frame at 540 x 960 with a modest scene: hills, a 2,000-point
// stroke, two cars with smoke, a dozen obstacle sprites and a text overlay.
// BM_FrameWhileDrawing: the same scene while a stroke of the game's width is
// drawn, one point a frame, from 100 and from 10,000 points on;
// BM_FrameWithFallingStroke: the same strokes released, moving and turning
// with their body every frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace inkway;

// Fills the engine's scene and hooks the text overlay onto the renderer, so both must exist before
// the call. With strokePoints at 0 the stroke loop never runs, so nothing is divided by zero and
// the line stays empty; the two drawn-stroke benchmarks use this and add a line of their own.
void BuildScene(Engine& engine, RenderSystem& renderer, int strokePoints) {
  Scene& s = engine.scene();
  GameObject* camGo = s.CreateObject("Main Camera");
  camGo->SetTag("MainCamera");
  camGo->transform()->SetPosition({0, 0, -10});
  camGo->AddComponent<Camera>()->fieldOfView = 65;

  auto* mf = s.CreateObject("Ground")->AddComponent<MeshFilter>();
  mf->mesh = std::make_shared<Mesh>();
  std::vector<Vec2> hill = {{-4.5f, -7}, {4.5f, -7}};
  // The outline starts with the bottom corners left to right, so the top has to be walked from
  // right to left to close one loop without crossing itself: i = 0 gives x = 4.5, i = 40 gives x =
  // -4.5.
  for (int i = 0; i <= 40; ++i) {
    const float x = 4.5f - 9.0f * static_cast<float>(i) / 40;
    hill.push_back({x, -2.2f + 0.4f * std::sin(x * 1.7f)});
  }
  mf->mesh->AddPolygon(hill, Color::Hex(0x6b4a2f));
  mf->gameObject()->AddComponent<MeshRenderer>();

  auto* line = s.CreateObject("Stroke")->AddComponent<LineRenderer>();
  line->startWidth = line->endWidth = 0.15f;
  line->SetColors(Color::Hex(0x1d1d3a), Color::Hex(0x1d1d3a));
  std::vector<Vec3> pts;
  for (int i = 0; i < strokePoints; ++i) {
    // t stays below 1, and the factor (1 - t) shrinks the curve from (3.5, 1) at i = 0 towards (0,
    // 1), so the stroke winds inwards over itself.
    const float t = static_cast<float>(i) / static_cast<float>(strokePoints);
    pts.push_back(
        {3.5f * std::cos(t * 9 * kPi) * (1 - t), 3.5f * std::sin(t * 7 * kPi) * (1 - t) + 1, 0});
  }
  line->SetPositions(pts);

  auto car = Sprite::Polygon(
      "car",
      {{-0.9f, -0.3f}, {0.9f, -0.3f}, {0.9f, 0.1f}, {0.4f, 0.5f}, {-0.5f, 0.5f}, {-0.9f, 0.1f}},
      Color::Hex(0xd8443a));
  for (int c = 0; c < 2; ++c) {
    GameObject* go = s.CreateObject("Car");
    go->transform()->SetPosition({c == 0 ? -2.0f : 2.0f, -1.6f, 0});
    go->AddComponent<SpriteRenderer>()->sprite = car;
    auto* fx = s.CreateObject("Smoke", go->transform())->AddComponent<ParticleSystem>();
    fx->ApplyPreset("smoke");
  }
  auto block = Sprite::Polygon(
      "block", {{-0.3f, -0.3f}, {0.3f, -0.3f}, {0.3f, 0.3f}, {-0.3f, 0.3f}}, Color::Hex(0x777777));
  // Centres run from -3.3 to 3.3 in steps of 0.6, the width of a block, so the twelve stand edge
  // to edge.
  for (int i = 0; i < 12; ++i) {
    GameObject* go = s.CreateObject("Block");
    go->transform()->SetPosition({-3.3f + 0.6f * static_cast<float>(i), 4.5f, 0});
    go->AddComponent<SpriteRenderer>()->sprite = block;
  }
  // The lambda captures nothing, so it can be called long after this function has returned.
  renderer.AddOverlayPass([](IRenderBackend& g) {
    TextStyle st;
    st.size = 48;
    g.DrawText("LEVEL 12", {0, 860, 540, 80}, st);
    st.size = 28;
    g.DrawText("1250", {380, 880, 150, 60}, st);
  });
}

void BM_OffscreenFrame540x960(benchmark::State& state) {
  BackendOptions o;
  OffscreenBackend gfx(o);
  gfx.SetAntialias(state.range(1) != 0);
  Engine engine;
  RenderSystem renderer(engine, gfx);
  BuildScene(engine, renderer, static_cast<int>(state.range(0)));
  for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60);  // smoke fills in
  // Only Render is called here, so the scene stays as the warm-up frames left it.
  for (auto _ : state) renderer.Render();
  state.SetLabel(std::to_string(renderer.lastDrawnRenderers()) + " renderers, " +
                 (gfx.antialias() ? "soft edges" : "hard edges"));
}
// Args: stroke points, soft edges.
BENCHMARK(BM_OffscreenFrame540x960)
    ->Args({0, 1})
    ->Args({2000, 1})
    ->Args({2000, 0})
    ->Unit(benchmark::kMillisecond);

// A pointer bouncing between random spots of the sky, 0.1 apart as the
// game keeps its points, crossing its own path again and again.
class Scribbler {
 public:
  // Both positions start equal, so the first call picks a target before a direction is needed. The
  // seed is fixed, so every new Scribbler walks the same path.
  Vec3 Next() {
    if (Vec2::Distance(at_, target_) < 0.1f) {
      seed_ = seed_ * 1103515245u + 12345u;
      // Bits 8 to 23 are used because the lowest bits of such a generator repeat after very few
      // draws. From seed 7 the first draw gives 27733, so u is about 0.423 and the target's x
      // about -0.49.
      const float u = static_cast<float>((seed_ >> 8) & 0xFFFF) / 65535.0f;
      seed_ = seed_ * 1103515245u + 12345u;
      const float v = static_cast<float>((seed_ >> 8) & 0xFFFF) / 65535.0f;
      target_ = {-3.2f + 6.4f * u, -1.0f + 6.0f * v};
    }
    at_ = at_ + (target_ - at_).Normalized() * 0.1f;
    return Vec3{at_, 0};
  }

 private:
  uint32_t seed_ = 7;
  Vec2 at_{0, 2}, target_{0, 2};
};

double render_ms(RenderSystem& renderer) {
  const auto t = std::chrono::steady_clock::now();
  renderer.Render();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// Sorts the caller's samples in place and needs at least one. For an even count the median is the
// upper of the middle two: of 200 samples, the 101st smallest.
void report_min_median(benchmark::State& state, std::vector<double>& ms) {
  std::sort(ms.begin(), ms.end());
  state.counters["frame_min"] = ms.front();
  state.counters["frame_med"] = ms[ms.size() / 2];
}

void BM_FrameWhileDrawing(benchmark::State& state) {
  BackendOptions o;
  OffscreenBackend gfx(o);
  Engine engine;
  RenderSystem renderer(engine, gfx);
  BuildScene(engine, renderer, 0);
  auto* line = engine.scene().CreateObject("Drawn")->AddComponent<LineRenderer>();
  line->startWidth = line->endWidth = 0.4f;
  line->SetColors(Color::Hex(0x2B2D42), Color::Hex(0x2B2D42));
  Scribbler pen;
  // The starting points go in before the warm-up and outside the timing; each timed frame then
  // lengthens the stroke by one.
  for (int i = 0; i < state.range(0); ++i) line->AddPosition(pen.Next());
  for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60);
  std::vector<double> ms;
  for (auto _ : state) {
    // Adding the point falls outside render_ms, so it counts in the benchmark's own time but not
    // in frame_min or frame_med.
    line->AddPosition(pen.Next());
    ms.push_back(render_ms(renderer));
  }
  report_min_median(state, ms);
}
void BM_FrameWithFallingStroke(benchmark::State& state) {
  BackendOptions o;
  OffscreenBackend gfx(o);
  Engine engine;
  RenderSystem renderer(engine, gfx);
  BuildScene(engine, renderer, 0);
  auto* line = engine.scene().CreateObject("Released")->AddComponent<LineRenderer>();
  line->startWidth = line->endWidth = 0.5f;
  line->SetColors(Color::Hex(0x2B2D42), Color::Hex(0x2B2D42));
  // The points must be relative to the transform, or moving and turning it below would not carry
  // the stroke along.
  line->useWorldSpace = false;
  Scribbler pen;
  for (int i = 0; i < state.range(0); ++i) line->AddPosition(pen.Next());
  for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60);
  std::vector<double> ms;
  float fall = 0;
  for (auto _ : state) {
    // After 100 frames fall is 0.2, which puts the line at y = -0.2 with a z angle of 4.
    fall += 0.002f;
    line->transform()->SetPosition({0, -fall, 0});
    line->transform()->SetLocalEulerAngles({0, 0, fall * 20});
    ms.push_back(render_ms(renderer));
  }
  report_min_median(state, ms);
}
// The fixed count makes each run pass through the same hundred poses.
BENCHMARK(BM_FrameWithFallingStroke)
    ->Arg(100)
    ->Arg(10000)
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);

// Arg: points already drawn.
BENCHMARK(BM_FrameWhileDrawing)
    ->Arg(100)
    ->Arg(10000)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

}  // namespace
