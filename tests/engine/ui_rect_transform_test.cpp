/*
 * Checks rectangle layout on the fixture's canvas: a test creates elements, changes their anchors,
 * size or transform, and compares the local, world and hit-test answers with numbers worked out by
 * hand. World positions are in canvas units, so the canvas centre is (540, 960). Results are read
 * straight after each change, without running a frame.
 */
#include <gtest/gtest.h>

#include "engine/ui_fixture.h"

using namespace inkway;
using inkway::testing::UiFixture;

namespace {

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
}

class RectLayout : public UiFixture {};

TEST_F(RectLayout, AnchorsPivotAndSizeDriveTheLocalPosition) {
  GameObject* panel = UIFactory::CreateElement(canvas->transform(), "panel", {0, 0}, {800, 600});
  EXPECT_EQ(panel->transform()->position(), (Vec3{540, 960, 0}));

  GameObject* child = UIFactory::CreateElement(panel->transform(), "c", {0, 0}, {100, 50});
  auto* rt = RectTransform::Of(child);
  // Bottom-left anchor, pivot at the child's own bottom-left: flush with the corner.
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0, 0});
  rt->SetAnchoredPosition({10, 20});
  // The panel's bottom-left corner is (-400, -300) from its centre, so adding (10, 20) gives
  // (-390, -280); from the centre at (540, 960) that is (150, 680) in the world.
  EXPECT_EQ(child->transform()->localPosition(), (Vec3{-390, -280, 0}));
  EXPECT_EQ(child->transform()->position(), (Vec3{150, 680, 0}));
  EXPECT_EQ(rt->rect(), (Rect{0, 0, 100, 50}));

  // Stretched with insets: the size follows the parent.
  rt->Stretch(10, 20, 30, 40);
  // The insets run left, bottom, right, top: 800 - 10 - 30 = 760 and 600 - 20 - 40 = 540.
  EXPECT_EQ(rt->size(), (Vec2{760, 540}));
  const auto corners = rt->GetWorldCorners();
  ExpectNear(corners[0], {150, 680, 0});
  ExpectNear(corners[2], {910, 1220, 0});
  RectTransform::Of(panel)->SetSizeDelta({1000, 600});
  EXPECT_EQ(rt->size(), (Vec2{960, 540}));
  ExpectNear(rt->GetWorldCorners()[0], {50, 680, 0});
}

TEST_F(RectLayout, MovesMadeOnTheTransformSurviveARelayout) {
  GameObject* a = UIFactory::CreateElement(canvas->transform(), "a", {-200, 300}, {100, 100});
  GameObject* b = UIFactory::CreateElement(canvas->transform(), "b", {250, -400}, {100, 100});
  // What a world-position tween does: put one element where another is.
  a->transform()->SetPosition(b->transform()->position());
  EXPECT_EQ(RectTransform::Of(a)->anchoredPosition(), (Vec2{250, -400}));
  // The new screen shape forces a relayout, which would undo a move that had not reached the
  // anchored position.
  canvas->SetScreenSize({540, 1200});
  canvas->Refresh();
  EXPECT_EQ(a->transform()->position(), b->transform()->position());

  // Re-parenting keeps the world position and re-anchors in the new parent.
  a->transform()->SetParent(b->transform(), true);
  ExpectNear(a->transform()->position(), b->transform()->position());
  EXPECT_EQ(RectTransform::Of(a)->anchoredPosition(), (Vec2{0, 0}));
}

TEST_F(RectLayout, HitTestFollowsScaleAndRotation) {
  GameObject* e = UIFactory::CreateElement(canvas->transform(), "e", {0, 0}, {200, 100});
  auto* rt = RectTransform::Of(e);
  EXPECT_TRUE(rt->ContainsWorldPoint({540 + 99, 960}));
  EXPECT_FALSE(rt->ContainsWorldPoint({540 + 101, 960}));
  e->transform()->SetLocalScale({1.1f, 1.1f, 1});
  EXPECT_TRUE(rt->ContainsWorldPoint({540 + 109, 960}));
  e->transform()->SetLocalScale({1, 1, 1});
  e->transform()->SetLocalEulerAngles({0, 0, 90});
  // A quarter turn swaps the half extents to 50 along x and 100 along y, so 99 up hits and 60
  // sideways misses.
  EXPECT_TRUE(rt->ContainsWorldPoint({540, 960 + 99}));
  EXPECT_FALSE(rt->ContainsWorldPoint({540 + 60, 960}));
  // Zero scale leaves no area, so even the centre misses.
  e->transform()->SetLocalScale({0, 0, 1});
  EXPECT_FALSE(rt->ContainsWorldPoint({540, 960}));
}

}  // namespace
