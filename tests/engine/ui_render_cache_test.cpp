// What the canvas keeps between frames (tessellations, what hides what,
// the frame's layer) must follow every change: each case draws, changes one
// thing, draws again and looks at the pixels, on a canvas small enough to be
// quick. Each test runs with the canvas drawn on its own and as the steps of
// a whole frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace inkway {
namespace {

constexpr Color kWhite{1, 1, 1, 1}, kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};

// A 108 x 192 pixel screen: ten reference canvas units a pixel.
class CanvasCache : public ::testing::TestWithParam<bool> {
 protected:
  // The parameter picks the path: true builds a RenderSystem that gathers the canvas as overlay
  // steps, false leaves the frame pointer null and Render draws the canvas directly. Both clear to
  // white, so the same pixel expectations serve both.
  void SetUp() override {
    BackendOptions o;
    o.width = 108;
    o.height = 192;
    backend = CreateRenderBackend(BackendKind::Offscreen, o);
    ASSERT_TRUE(backend);
    canvas = UIFactory::CreateCanvas(scene);
    canvas->SetScreenSize({108, 192});
    canvas->Refresh();
    if (GetParam()) {
      frame = std::make_unique<RenderSystem>(engine, *backend);
      frame->clearColor = kWhite;
      frame->AddOverlaySteps([this](IRenderBackend& g, std::vector<DrawStep>& steps) {
        CanvasRenderer::Collect(scene, g, steps);
      });
    }
  }
  void Render() {
    if (frame) {
      frame->Render();
      return;
    }
    backend->BeginFrame(kWhite);
    CanvasRenderer::Draw(scene, *backend);
    backend->EndFrame();
  }
  // Frames enough for whatever is kept from unchanged frames to be in use.
  void Settle() {
    // The inclusive bound draws one frame more than kSettleFrames, so the count of unchanged
    // frames is passed, not just reached.
    for (int i = 0; i <= RenderSystem::kSettleFrames; ++i) Render();
  }
  // Pixel under a canvas position (origin at the centre of the screen).
  Color At(Vec2 c) {
    // Adding half of 1080 x 1920 moves the origin from the centre to the corner that
    // CanvasToScreen counts from. At ten units a pixel, (0, 0) becomes canvas (540, 960) and lands
    // on pixel (54, 96).
    const Vec2 p = canvas->CanvasToScreen(c + Vec2{540, 960});
    return backend->ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  static bool Near(Color a, Color b) {
    // Alpha is left out of the comparison; only the visible colour has to match.
    return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f &&
           std::abs(a.b - b.b) < 0.03f;
  }
  Image* Square(Transform* parent, const char* name, Vec2 at, Color c) {
    return UIFactory::CreateImage(parent, name, at, {200, 200}, c);
  }

  Engine engine;
  Scene& scene = engine.scene();
  Canvas* canvas = nullptr;
  std::unique_ptr<IRenderBackend> backend;
  // Declared last so that it is destroyed before the engine and the backend it was built on. Null
  // means the canvas is drawn on its own, and the tests check it before asking about the layer.
  std::unique_ptr<RenderSystem> frame;
};

INSTANTIATE_TEST_SUITE_P(Canvas, CanvasCache, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return i.param ? "InAFrame" : "OnItsOwn";
                         });

TEST_P(CanvasCache, ChangedElementsAreDrawnWhereAndHowTheyNowAre) {
  Image* holder = Square(canvas->transform(), "holder", {-300, 600}, kGreen);
  Image* box = Square(canvas->transform(), "box", {0, 0}, kRed);
  Text* label = UIFactory::CreateText(canvas->transform(), "label", "", 200);
  label->rectTransform()->SetAnchoredPosition({0, -700});
  label->rectTransform()->SetSize({1000, 300});
  label->color = kRed;
  // Whether the label's rectangle shows any of its colour.
  auto labelShows = [&](Color c) {
    // Glyph shapes are not known in advance, so the area is searched instead of one point; a step
    // of ten units visits neighbouring pixels.
    for (float x = -450; x <= 450; x += 10)
      for (float y = -800; y <= -600; y += 10)
        if (Near(At({x, y}), c)) return true;
    return false;
  };
  struct Case {
    std::string what;
    std::function<void()> change;
    std::vector<std::pair<Vec2, Color>> expect;
  };
  // The cases build on one another: each starts from the state the previous one left, so their
  // order matters and an inserted case can shift the positions and colours expected later.
  const std::vector<Case> cases = {
      {"drawn", [] {}, {{{0, 0}, kRed}, {{300, 0}, kWhite}}},
      {"moved",
       [&] {
         box->rectTransform()->SetAnchoredPosition({300, 0});
       },
       {{{300, 0}, kRed}, {{0, 0}, kWhite}}},
      {"resized",
       [&] {
         // Now 400 wide around x = 300, the box spans 100 to 500, so 150 has become red; its
         // height still ends at 100, which leaves y = 150 white.
         box->rectTransform()->SetSize({400, 200});
       },
       {{{300, 0}, kRed}, {{150, 0}, kRed}, {{300, 150}, kWhite}}},
      {"recoloured", [&] { box->color = kBlue; }, {{{300, 0}, kBlue}}},
      {"tinted",
       [&] {
         box->SetTint({0, 0, 0, 1});
       },
       {{{300, 0}, {0, 0, 0, 1}}}},
      {"rounded",
       [&] {
         // The white tint undoes the previous case, so blue shows again. The point (480, 90) is
         // inside the rectangle but outside the ellipse: (180/200)² + (90/100)² = 1.62, more than
         // 1.
         box->SetTint(kWhite);
         box->shape = ImageShape::Ellipse;
       },
       {{{300, 0}, kBlue}, {{480, 90}, kWhite}}},
      {"half filled", [&] { box->SetFillAmount(0.5f); }, {{{200, 0}, kBlue}, {{450, 0}, kWhite}}},
      {"re-parented",
       [&] {
         box->SetFillAmount(1);
         box->shape = ImageShape::Rectangle;
         // Passing false keeps the local placement instead of the world one: the offset (300, 0)
         // now counts from the holder at (-300, 600), which puts the box at (0, 600).
         box->transform()->SetParent(holder->transform(), false);
       },
       {{{0, 600}, kBlue}, {{300, 0}, kWhite}}},
      {"parent moved",
       [&] {
         holder->rectTransform()->SetAnchoredPosition({-300, -600});
       },
       {{{0, -600}, kBlue}, {{0, 600}, kWhite}, {{-300, -600}, kGreen}}},
      {"parent scaled",
       [&] {
         // The scale also halves the child's offset, from 300 to 150, so the box centre goes to
         // -150 and its right edge to -50, leaving x = 0 white.
         holder->transform()->SetLocalScale({0.5f, 0.5f, 1});
       },
       {{{-150, -600}, kBlue}, {{0, -600}, kWhite}}},
      {"hidden",
       [&] { box->gameObject()->SetActive(false); },
       {{{-150, -600}, kWhite}, {{-300, -600}, kGreen}}},
      {"shown", [&] { box->gameObject()->SetActive(true); }, {{{-150, -600}, kBlue}}},
      {"disabled", [&] { box->SetEnabled(false); }, {{{-150, -600}, kWhite}}},
      {"labelled", [&] { label->SetText("HHH"); }, {}},
      {"label recoloured", [&] { label->color = kBlue; }, {}},
      {"label moved off",
       [&] {
         label->rectTransform()->SetAnchoredPosition({0, 700});
       },
       {}},
  };
  for (const Case& c : cases) {
    Settle();
    if (frame) {
      // Proves that kept content was in use before the change. Without this, a case could pass
      // merely because everything was being redrawn anyway.
      EXPECT_GT(frame->lastStepsFromLayer(), 0u) << c.what;
    }
    c.change();
    canvas->Refresh();
    Render();
    for (const auto& [at, colour] : c.expect)
      EXPECT_TRUE(Near(At(at), colour)) << c.what << " at " << at.x << "," << at.y << ": "
                                        << At(at).r << " " << At(at).g << " " << At(at).b;
    // The label cases have no fixed points to expect and are searched here. The box stays disabled
    // from the earlier case; it lies partly in the searched area, and its blue would otherwise
    // pass for the label's.
    if (c.what == "labelled") {
      EXPECT_TRUE(labelShows(kRed)) << c.what;
    }
    if (c.what == "label recoloured") {
      EXPECT_TRUE(labelShows(kBlue)) << c.what;
      EXPECT_FALSE(labelShows(kRed)) << c.what;
    }
    if (c.what == "label moved off") {
      EXPECT_FALSE(labelShows(kBlue)) << c.what;
    }
  }
}

// A graphic that cannot say what it draws is drawn every frame, and so is
// everything over it; what lies under it is still kept.
TEST_P(CanvasCache, AGraphicWithoutAKeyIsDrawnEveryFrameWithAllAboveIt) {
  struct Counting : Graphic {
    mutable int draws = 0;
    void OnDraw(const UIDrawContext&) const override { ++draws; }
  };
  Square(canvas->transform(), "under", {0, 0}, kRed);
  GameObject* go =
      UIFactory::CreateImage(canvas->transform(), "odd", {0, 0}, {10, 10}, kWhite)->gameObject();
  auto* odd = go->AddComponent<Counting>();
  Image* over = Square(canvas->transform(), "over", {300, 0}, kGreen);
  Settle();
  const int before = odd->draws;
  Render();
  // Even after settling, one render must call OnDraw exactly once more; a kept result would leave
  // the count unchanged.
  EXPECT_EQ(odd->draws, before + 1);
  if (frame) {
    EXPECT_EQ(frame->lastStepsFromLayer(), 2u) << "the square and the white dot under it";
  }
  over->color = kBlue;
  Render();
  EXPECT_TRUE(Near(At({300, 0}), kBlue));
  // Sampled at x = -60 because the white dot covers -5 to 5 around the centre, while the red
  // square reaches -100.
  EXPECT_TRUE(Near(At({-60, 0}), kRed));
}

TEST_P(CanvasCache, WhatAnOpaqueFullScreenPanelHidesIsSkippedUntilItStopsHidingIt) {
  Square(canvas->transform(), "under", {0, 0}, kRed);
  // Exactly the reference size, so the panel reaches every edge of the screen and the red square
  // beneath it cannot show.
  Image* panel = UIFactory::CreateImage(canvas->transform(), "panel", {0, 0}, {1080, 1920}, kBlue);
  Render();
  EXPECT_TRUE(CanvasRenderer::CoversScreen(scene, *backend));
  EXPECT_TRUE(Near(At({0, 0}), kBlue));

  panel->color = {0, 0, 1, 0.5f};
  Render();
  EXPECT_FALSE(CanvasRenderer::CoversScreen(scene, *backend)) << "translucent";
  // Half blue over opaque red gives (0.5, 0, 0.5), which needs the square to be drawn again after
  // it was skipped.
  EXPECT_TRUE(Near(At({0, 0}), {0.5f, 0, 0.5f, 1}));

  panel->color = kBlue;
  panel->rectTransform()->SetSize({1080, 1000});
  Render();
  EXPECT_FALSE(CanvasRenderer::CoversScreen(scene, *backend)) << "smaller than the screen";
  EXPECT_TRUE(Near(At({0, 0}), kBlue));
  // At y = 600 with a height of 1000 the panel spans 100 to 1100, just clear of the square, whose
  // top edge is at 100.
  panel->rectTransform()->SetAnchoredPosition({0, 600});
  Render();
  EXPECT_TRUE(Near(At({0, 0}), kRed)) << "moved off the element";

  panel->rectTransform()->SetSize({2400, 2400});
  panel->rectTransform()->SetAnchoredPosition({0, 0});
  panel->transform()->SetLocalEulerAngles({0, 0, 10});
  Render();
  // A 2400-unit square does cover the screen at this angle, since the screen's corners are about
  // 1101 from the centre and its sides 1200. The answer is still no, because a turned panel is not
  // counted as covering.
  EXPECT_FALSE(CanvasRenderer::CoversScreen(scene, *backend)) << "turned: not trusted to cover";
  EXPECT_TRUE(Near(At({0, 0}), kBlue));

  panel->gameObject()->SetActive(false);
  Render();
  EXPECT_FALSE(CanvasRenderer::CoversScreen(scene, *backend));
  EXPECT_TRUE(Near(At({0, 0}), kRed));
}

}  // namespace
}  // namespace inkway
