#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/RenderBackend.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui_fixture.h"

using namespace inkway;
using inkway::testing::UiFixture;

namespace {

class CanvasDrawing : public UiFixture {
 protected:
  void SetUp() override {
    BackendOptions o;
    o.width = 540;
    o.height = 960;
    backend = CreateRenderBackend(BackendKind::Offscreen, o);
    ASSERT_TRUE(backend);
  }
  void Render() {
    backend->BeginFrame({1, 1, 1, 1});
    CanvasRenderer::Draw(scene, *backend);
    backend->EndFrame();
  }
  // Pixel at a canvas position (two canvas units a pixel here).
  Color At(Vec2 c) {
    const Vec2 p = Px(c);
    return backend->ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  static bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f &&
           std::abs(a.b - b.b) < 0.02f;
  }
  std::unique_ptr<IRenderBackend> backend;
};

TEST_F(CanvasDrawing, ImagesFillTextAndOrderDrawWhereLaidOut) {
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, green{0, 0.5f, 0, 1};
  // A half-filled bar at the bottom-left quarter.
  Image* bar = UIFactory::CreateImage(canvas->transform(), "bar", {-240, -600}, {400, 100}, red);
  bar->SetFillAmount(0.5f);
  // Two overlapping squares: the later sibling is on top.
  UIFactory::CreateImage(canvas->transform(), "under", {0, 0}, {300, 300}, blue);
  Image* over = UIFactory::CreateImage(canvas->transform(), "over", {100, 0}, {300, 300}, green);
  over->shape = ImageShape::RoundedRectangle;
  over->cornerRadius = 60;
  // A two-colour sprite icon stretched over a 200 x 100 rectangle, half filled:
  // its left half red over green, the right half not drawn.
  auto icon = std::make_shared<Sprite>();
  icon->shapes.push_back({{{0, 0}, {2, 0}, {2, 2}, {0, 2}}, green, {}});
  icon->shapes.push_back({{{0, 1}, {2, 1}, {2, 2}, {0, 2}}, red, {}});
  icon->Finish();
  Image* iconImg = UIFactory::CreateImage(canvas->transform(), "icon", {300, -600}, {200, 100});
  iconImg->sprite = icon;
  iconImg->SetFillAmount(0.5f);
  Text* label = UIFactory::CreateText(canvas->transform(), "label", "WWWW", 120, {0, 0, 0, 1},
                                      {0, 600}, {900, 200});
  Render();
  if (const char* out = std::getenv("INKWAY_UI_PNG")) backend->SavePNG(out);

  // Bar: filled on its left half (x 100..300), empty on its right (300..500).
  EXPECT_TRUE(Near(At({150, 360}), red));
  EXPECT_TRUE(Near(At({280, 360}), red));
  EXPECT_TRUE(Near(At({330, 360}), {1, 1, 1, 1}));
  // Overlap (x 490..690 of canvas) shows the top square; the rounded corner
  // of the top square lets the lower one show through.
  EXPECT_TRUE(Near(At({600, 960}), green));
  EXPECT_TRUE(Near(At({420, 960}), blue));
  EXPECT_TRUE(Near(At({786, 1106}), {1, 1, 1, 1}));
  // Icon spans x 740..940, y 310..410.
  EXPECT_TRUE(Near(At({780, 330}), green));
  EXPECT_TRUE(Near(At({780, 390}), red));
  EXPECT_TRUE(Near(At({900, 330}), {1, 1, 1, 1}));
  // Some dark letter pixels inside the label's box, none outside it.
  int dark = 0;
  for (int x = 100; x < 980; x += 4)
    for (int y = 1460; y < 1660; y += 4)
      if (At({static_cast<float>(x), static_cast<float>(y)}).r < 0.3f) ++dark;
  EXPECT_GT(dark, 20);

  // Hidden elements and zero alpha draw nothing.
  over->gameObject()->SetActive(false);
  label->color.a = 0;
  Render();
  EXPECT_TRUE(Near(At({600, 960}), blue));
  EXPECT_TRUE(Near(At({540, 1560}), {1, 1, 1, 1}));
}

// A wrapped message too long for its banner is set smaller rather than
// spilling over the banner's edges.
TEST_F(CanvasDrawing, WrappedTextLongerThanItsRectangleStaysInside) {
  Text* label = UIFactory::CreateText(canvas->transform(), "banner",
                                      "Progress cannot be saved right now. Free some disk space.",
                                      50, {0, 0, 0, 1}, {0, -400}, {800, 130});
  label->wrap = true;
  Render();
  // The rectangle spans x 140..940, y 495..625.
  auto darkIn = [&](int y0, int y1) {
    int dark = 0;
    for (int x = 140; x < 940; x += 2)
      for (int y = y0; y < y1; y += 2)
        dark += At({static_cast<float>(x), static_cast<float>(y)}).r < 0.5f;
    return dark;
  };
  EXPECT_GT(darkIn(497, 623), 50);
  EXPECT_EQ(darkIn(445, 493), 0) << "letters below the rectangle";
  EXPECT_EQ(darkIn(627, 675), 0) << "letters above the rectangle";
}

}  // namespace
