/*
 * Checks how a canvas laid out for a 1080 x 1920 reference adapts to other screens. The screen
 * size and match mode give a scale factor, the canvas size is the screen size divided by it, and
 * elements are then placed in canvas units and mapped back to screen pixels. A size set directly
 * on the canvas takes effect in these tests through Refresh, while a canvas that follows the game
 * screen picks up its size during an engine frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui_fixture.h"

using namespace inkway;

namespace {

struct FitCase {
  Vec2 screen;
  ScreenMatchMode mode;
  float match;
  float scale;
  Vec2 canvasSize;
};

class CanvasFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(CanvasFit, MapsReferenceToScreen) {
  Engine engine;
  Canvas* c = UIFactory::CreateCanvas(engine.scene());
  const FitCase& f = GetParam();
  c->screenMatchMode = f.mode;
  c->matchWidthOrHeight = f.match;
  c->SetScreenSize(f.screen);
  c->Refresh();
  EXPECT_NEAR(c->scaleFactor(), f.scale, 1e-4f);
  EXPECT_NEAR(c->size().x, f.canvasSize.x, 0.05f);
  EXPECT_NEAR(c->size().y, f.canvasSize.y, 0.05f);
  // The canvas covers the screen exactly: its corners land on the screen's.
  const auto corners = c->rectTransform()->GetWorldCorners();
  // Corners 0 and 2 are opposite, so together they pin both the origin and the extent of the
  // mapping.
  EXPECT_NEAR(c->CanvasToScreen(corners[0].xy()).x, 0, 1e-3f);
  EXPECT_NEAR(c->CanvasToScreen(corners[0].xy()).y, 0, 1e-3f);
  EXPECT_NEAR(c->CanvasToScreen(corners[2].xy()).x, f.screen.x, 0.05f);
  EXPECT_NEAR(c->CanvasToScreen(corners[2].xy()).y, f.screen.y, 0.05f);
}

// For 1536 x 2048 the width ratio is 1.4222 and the height ratio 1.0667. Expand takes the smaller,
// giving 1440 x 1920, so the reference area always fits; Shrink takes the larger, giving 1080 x
// 1440.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasFit,
    ::testing::Values(
        FitCase{{1080, 1920}, ScreenMatchMode::Expand, 0, 1, {1080, 1920}},
        FitCase{{540, 960}, ScreenMatchMode::Expand, 0, 0.5f, {1080, 1920}},
        FitCase{{1080, 2400}, ScreenMatchMode::Expand, 0, 1, {1080, 2400}},
        FitCase{{1536, 2048}, ScreenMatchMode::Expand, 0, 2048.f / 1920, {1440, 1920}},
        FitCase{{1536, 2048}, ScreenMatchMode::Shrink, 0, 1536.f / 1080, {1080, 1440}},
        FitCase{{1080, 2400}, ScreenMatchMode::MatchWidthOrHeight, 0, 1, {1080, 2400}},
        FitCase{{1080, 2400}, ScreenMatchMode::MatchWidthOrHeight, 1, 1.25f, {864, 1920}},
        // Half way in log space: the geometric mean of both fits.
        FitCase{{1080, 2400},
                ScreenMatchMode::MatchWidthOrHeight,
                0.5f,
                1.118034f,
                {965.98f, 2146.62f}}));

TEST(Canvas, FollowsTheGameScreenUnlessPinned) {
  Engine engine;
  Canvas* c = UIFactory::CreateCanvas(engine.scene());
  Screen::SetSize(1080, 2400);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(c->size(), (Vec2{1080, 2400}));
  EXPECT_EQ(c->rectTransform()->size(), (Vec2{1080, 2400}));
  Screen::SetSize(540, 960);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(c->size(), (Vec2{1080, 1920}));
  EXPECT_FLOAT_EQ(c->scaleFactor(), 0.5f);
  // Setting a size by hand also clears followScreen, so later game screen changes no longer drive
  // this canvas.
  c->SetScreenSize({1536, 2048});
  EXPECT_FALSE(c->followScreen);
  EXPECT_EQ(c->screenSize(), (Vec2{1536, 2048}));
}

TEST(Canvas, ElementWorldPositionIsItsCanvasPositionAndFollowsTheScreen) {
  Engine engine;
  Canvas* c = UIFactory::CreateCanvas(engine.scene());
  c->SetScreenSize({1080, 1920});
  c->Refresh();
  // A button anchored to the top-right corner, 100 units in from each edge.
  GameObject* b = UIFactory::CreateElement(c->transform(), "b", {-100, -100}, {120, 80});
  auto* rt = RectTransform::Of(b);
  rt->SetAnchors({1, 1}, {1, 1});
  // The offset counts from the anchors: the top-right corner (1080, 1920) minus 100 on each axis
  // gives (980, 1820).
  rt->SetAnchoredPosition({-100, -100});
  EXPECT_EQ(b->transform()->position(), (Vec3{980, 1820, 0}));
  EXPECT_EQ(c->ScreenCenterOf(*b), (Vec2{980, 1820}));

  // A taller phone: the canvas grows upward and the corner element follows it.
  c->SetScreenSize({540, 1200});
  c->Refresh();
  // The scale is now 0.5 and the canvas 1080 x 2400, so the element sits at 2400 - 100 = 2300,
  // which is pixel 1150. Its anchored position stays the same.
  EXPECT_EQ(b->transform()->position(), (Vec3{980, 2300, 0}));
  EXPECT_EQ(c->ScreenCenterOf(*b), (Vec2{490, 1150}));
  EXPECT_EQ(rt->anchoredPosition(), (Vec2{-100, -100}));

  // The script mode's tap finds active objects by name, scaled ones too.
  b->transform()->SetLocalScale({1.1f, 1.1f, 0});
  // Scaling leaves the centre where it was, and the zero z scale must not stop the lookup.
  EXPECT_EQ(c->FindScreenCenter("b"), (Vec2{490, 1150}));
  b->SetActive(false);
  // An inactive object and an unknown name both give an empty result rather than a default
  // position, so callers must test it before use.
  EXPECT_FALSE(c->FindScreenCenter("b"));
  EXPECT_FALSE(c->FindScreenCenter("nothing"));
  EXPECT_EQ(Canvas::current(), c);
}

}  // namespace
