// What the canvas keeps between frames (tessellations, what hides what)
// must follow every change: each case draws, changes one thing, draws
// again and looks at the pixels, on a canvas small enough to be quick.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"

namespace inkway {
namespace {

constexpr Color kWhite{1, 1, 1, 1}, kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};

// A 108 x 192 pixel screen: ten reference canvas units a pixel.
class CanvasCache : public ::testing::Test {
 protected:
  void SetUp() override {
    BackendOptions o;
    o.width = 108;
    o.height = 192;
    backend = CreateRenderBackend(BackendKind::Offscreen, o);
    ASSERT_TRUE(backend);
    canvas = UIFactory::CreateCanvas(scene);
    canvas->SetScreenSize({108, 192});
    canvas->Refresh();
  }
  void Render() {
    backend->BeginFrame(kWhite);
    CanvasRenderer::Draw(scene, *backend);
    backend->EndFrame();
  }
  // Pixel under a canvas position (origin at the centre of the screen).
  Color At(Vec2 c) {
    const Vec2 p = canvas->CanvasToScreen(c + Vec2{540, 960});
    return backend->ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  static bool Near(Color a, Color b) {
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
};

TEST_F(CanvasCache, ChangedElementsAreDrawnWhereAndHowTheyNowAre) {
  Image* holder = Square(canvas->transform(), "holder", {-300, 600}, kGreen);
  Image* box = Square(canvas->transform(), "box", {0, 0}, kRed);
  struct Case {
    std::string what;
    std::function<void()> change;
    std::vector<std::pair<Vec2, Color>> expect;
  };
  const std::vector<Case> cases = {
      {"drawn", [] {}, {{{0, 0}, kRed}, {{300, 0}, kWhite}}},
      {"moved",
       [&] {
         box->rectTransform()->SetAnchoredPosition({300, 0});
       },
       {{{300, 0}, kRed}, {{0, 0}, kWhite}}},
      {"resized",
       [&] {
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
         box->SetTint(kWhite);
         box->shape = ImageShape::Ellipse;
       },
       {{{300, 0}, kBlue}, {{480, 90}, kWhite}}},
      {"half filled", [&] { box->SetFillAmount(0.5f); }, {{{200, 0}, kBlue}, {{450, 0}, kWhite}}},
      {"re-parented",
       [&] {
         box->SetFillAmount(1);
         box->shape = ImageShape::Rectangle;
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
         holder->transform()->SetLocalScale({0.5f, 0.5f, 1});
       },
       {{{-150, -600}, kBlue}, {{0, -600}, kWhite}}},
      {"hidden",
       [&] { box->gameObject()->SetActive(false); },
       {{{-150, -600}, kWhite}, {{-300, -600}, kGreen}}},
      {"shown", [&] { box->gameObject()->SetActive(true); }, {{{-150, -600}, kBlue}}},
      {"disabled", [&] { box->SetEnabled(false); }, {{{-150, -600}, kWhite}}},
  };
  for (const Case& c : cases) {
    // Two frames first: whatever is kept from an unchanged frame is in use.
    Render();
    Render();
    c.change();
    canvas->Refresh();
    Render();
    for (const auto& [at, colour] : c.expect)
      EXPECT_TRUE(Near(At(at), colour)) << c.what << " at " << at.x << "," << at.y << ": "
                                        << At(at).r << " " << At(at).g << " " << At(at).b;
  }
}

TEST_F(CanvasCache, WhatAnOpaqueFullScreenPanelHidesIsSkippedUntilItStopsHidingIt) {
  Square(canvas->transform(), "under", {0, 0}, kRed);
  Image* panel = UIFactory::CreateImage(canvas->transform(), "panel", {0, 0}, {1080, 1920}, kBlue);
  Render();
  EXPECT_TRUE(CanvasRenderer::CoversScreen(scene, *backend));
  EXPECT_TRUE(Near(At({0, 0}), kBlue));

  panel->color = {0, 0, 1, 0.5f};
  Render();
  EXPECT_FALSE(CanvasRenderer::CoversScreen(scene, *backend)) << "translucent";
  EXPECT_TRUE(Near(At({0, 0}), {0.5f, 0, 0.5f, 1}));

  panel->color = kBlue;
  panel->rectTransform()->SetSize({1080, 1000});
  Render();
  EXPECT_FALSE(CanvasRenderer::CoversScreen(scene, *backend)) << "smaller than the screen";
  EXPECT_TRUE(Near(At({0, 0}), kBlue));
  panel->rectTransform()->SetAnchoredPosition({0, 600});
  Render();
  EXPECT_TRUE(Near(At({0, 0}), kRed)) << "moved off the element";

  panel->rectTransform()->SetSize({2400, 2400});
  panel->rectTransform()->SetAnchoredPosition({0, 0});
  panel->transform()->SetLocalEulerAngles({0, 0, 10});
  Render();
  EXPECT_FALSE(CanvasRenderer::CoversScreen(scene, *backend)) << "turned: not trusted to cover";
  EXPECT_TRUE(Near(At({0, 0}), kBlue));

  panel->gameObject()->SetActive(false);
  Render();
  EXPECT_FALSE(CanvasRenderer::CoversScreen(scene, *backend));
  EXPECT_TRUE(Near(At({0, 0}), kRed));
}

}  // namespace
}  // namespace inkway
