// The UI's per-frame costs on a screen the size of the game's: the pointer
// round (raycast over every element) and the canvas pass into an offscreen
// surface.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

using namespace inkway;

namespace {

// Twenty panels of a rounded background, five buttons and five labels; as
// in the game, only a few are shown at once (three here).
Canvas* BuildScreens(Scene& scene) {
  Canvas* canvas = UIFactory::CreateCanvas(scene);
  canvas->SetScreenSize({540, 960});
  canvas->Refresh();
  for (int p = 0; p < 20; ++p) {
    Image* panel = UIFactory::CreateImage(canvas->transform(), "panel", {0, 0}, {900, 1400},
                                          Color::Hex(0xFFF1D6, 0.05f));
    panel->shape = ImageShape::RoundedRectangle;
    panel->cornerRadius = 48;
    for (int b = 0; b < 5; ++b) {
      Button* btn = UIFactory::CreateButton(panel->transform(), "btn",
                                            {-300.f + b * 150.f, -500.f + p * 40.f}, {120, 120},
                                            Color::Hex(0x4CAF50));
      UIFactory::CreateText(btn->transform(), "label", "OK", 40);
    }
    if (p >= 3) panel->gameObject()->SetActive(false);
  }
  return canvas;
}

void BM_PointerRound(benchmark::State& state) {
  Engine engine;
  BuildScreens(engine.scene());
  EventSystem* events = UIFactory::CreateEventSystem(engine.scene());
  Input::Reset();
  Input::PointerMove({270, 480});
  Input::BeginFrame();
  for (auto _ : state) events->Process();
  Input::Reset();
}
BENCHMARK(BM_PointerRound)->Unit(benchmark::kMicrosecond);

void BM_CanvasPassOffscreen(benchmark::State& state) {
  Engine engine;
  Canvas* canvas = BuildScreens(engine.scene());
  BackendOptions o;
  auto backend = CreateRenderBackend(BackendKind::Offscreen, o);
  if (!backend) {
    state.SkipWithError("no offscreen backend");
    return;
  }
  for (auto _ : state) {
    backend->BeginFrame({1, 1, 1, 1});
    CanvasRenderer::Draw(*canvas, *backend);
    backend->EndFrame();
  }
}
BENCHMARK(BM_CanvasPassOffscreen)->Unit(benchmark::kMillisecond);

// The same screens as the steps of a whole frame in which nothing changed:
// what the game pays while a screen just sits there.
void BM_UnchangedFrameOffscreen(benchmark::State& state) {
  Engine engine;
  BuildScreens(engine.scene());
  BackendOptions o;
  auto backend = CreateRenderBackend(BackendKind::Offscreen, o);
  if (!backend) {
    state.SkipWithError("no offscreen backend");
    return;
  }
  RenderSystem frame(engine, *backend);
  frame.clearColor = {1, 1, 1, 1};
  frame.AddOverlaySteps([&](IRenderBackend& g, std::vector<DrawStep>& steps) {
    CanvasRenderer::Collect(engine.scene(), g, steps);
  });
  for (int i = 0; i <= RenderSystem::kSettleFrames; ++i) frame.Render();
  for (auto _ : state) frame.Render();
  state.SetLabel(std::to_string(frame.lastStepsFromLayer()) + " of " +
                 std::to_string(frame.lastSteps()) + " steps from the layer");
}
BENCHMARK(BM_UnchangedFrameOffscreen)->Unit(benchmark::kMillisecond);

}  // namespace
