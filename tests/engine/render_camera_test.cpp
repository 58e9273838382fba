/*
 * Checks a perspective camera's conversions between world and screen points, its clipped viewport,
 * and the choice of the main camera. The fixture sets a 1080 by 1920 screen and places a tagged
 * camera at z = -10, and the tests then vary its viewport rect or its active state. Conversions
 * depend on the screen size, the rect and the field of view together.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace inkway {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() {
    Screen::SetSize(1080, 1920);
    GameObject* go = engine.scene().CreateObject("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition({1.5f, -2, -10});
    cam = go->AddComponent<Camera>();
    cam->fieldOfView = 65;
  }
  // The screen size is static, so it is put back for tests that run later in this process.
  ~CameraTest() override { Screen::SetSize(540, 960); }
  Engine engine;
  Camera* cam;
};

TEST_F(CameraTest, ScreenAndWorldInvertEachOtherWithAndWithoutTheBannerViewport) {
  const RectF rects[] = {{0, 0, 1, 1}, {0, 0.07f, 1, 1}, {0.25f, 0.1f, 0.5f, 0.5f}};
  const Vec3 worlds[] = {{0, 0, 0}, {3, 4, 0}, {-2.5f, -6, 0}, {1, 1, 5}};
  for (const RectF& r : rects) {
    cam->rect = r;
    for (const Vec3& w : worlds) {
      const Vec3 s = cam->WorldToScreenPoint(w);
      // The z of a screen point is its distance ahead of the camera, so a world z of 5 gives 15.
      // The way back needs that depth.
      EXPECT_NEAR(s.z, w.z + 10, 1e-4f);
      const Vec3 back = cam->ScreenToWorldPoint(s);
      EXPECT_NEAR(back.x, w.x, 1e-3f);
      EXPECT_NEAR(back.y, w.y, 1e-3f);
      EXPECT_NEAR(back.z, w.z, 1e-3f);
    }
    // With the third rect the viewport starts at x = 270, so this point lies outside it and must
    // still convert both ways.
    const Vec3 px{200, 700, 10};
    const Vec3 s = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(px));
    EXPECT_NEAR(s.x, px.x, 1e-2f);
    EXPECT_NEAR(s.y, px.y, 1e-2f);
  }
}

TEST_F(CameraTest, DepthOfCameraDistanceLandsOnThePlaneAndTheViewportFramesIt) {
  cam->rect = RectF{0, 0.07f, 1, 1};
  const RectF px = cam->pixelRect();
  EXPECT_FLOAT_EQ(px.y, 0.07f * 1920);
  EXPECT_NEAR(px.height, 0.93f * 1920, 1e-2f);
  // The depth is 10, which from z = -10 lands on the plane z = 0.
  const float depth = std::fabs(cam->transform()->position().z);
  // The viewport's centre is straight ahead; its top edge is fov/2 up.
  const Vec3 centre = cam->ScreenToWorldPoint({540, px.y + px.height / 2, depth});
  EXPECT_NEAR(centre.x, 1.5f, 1e-4f);
  EXPECT_NEAR(centre.y, -2, 1e-4f);
  EXPECT_NEAR(centre.z, 0, 1e-5f);
  const Vec3 top = cam->ScreenToWorldPoint({540, 1920, depth});
  // Half of the 65 degree field of view is 32.5, so the top edge is about 6.37 above the centre.
  EXPECT_NEAR(top.y - (-2), 10 * std::tan(32.5f * kDeg2Rad), 1e-3f);
  // The bottom of the screen is below the viewport, so below its lower edge.
  const Vec3 bottom = cam->ScreenToWorldPoint({540, 0, depth});
  EXPECT_LT(bottom.y, -2 - 10 * std::tan(32.5f * kDeg2Rad));
}

TEST_F(CameraTest, RectIsClippedToTheScreen) {
  // The rect spans -0.5 to 1.5 across and 0.07 to 1.07 up. Cutting it to 0..1 leaves width 1 and
  // height 0.93.
  cam->rect = RectF{-0.5f, 0.07f, 2, 1};
  const RectF c = cam->clippedRect();
  EXPECT_FLOAT_EQ(c.x, 0);
  EXPECT_FLOAT_EQ(c.width, 1);
  EXPECT_FLOAT_EQ(c.y, 0.07f);
  EXPECT_NEAR(c.height, 0.93f, 1e-6f);
}

// The tagged camera wins while it is active. Without it an untagged enabled camera is used, and
// with neither the result is null.
TEST_F(CameraTest, MainIsTheTaggedActiveCamera) {
  GameObject* other = engine.scene().CreateObject("Other");
  auto* second = other->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), cam);
  cam->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), second);
  second->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  cam->gameObject()->SetActive(true);
  EXPECT_EQ(Camera::main(), cam);
}

}  // namespace
}  // namespace inkway
