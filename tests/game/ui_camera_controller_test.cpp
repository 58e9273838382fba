/*
 * Checks how the camera's field of view follows the shape of the screen, first with the controller
 * alone and then in the booted game. The first suite sets a size, runs one frame and compares the
 * angle. The second boots the shipped levels in several shapes, maps the screen corners to world
 * points and follows one press to the drawn tip. The screen size is shared by the whole process,
 * so both fixtures put 540 x 960 back when they are destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "game/core_game_world.h"
#include "game/drawing/PointCheck.h"
#include "game/ui/CameraController.h"

using namespace inkway;
using inkway::game::CameraController;

namespace {

struct FovCase {
  int width, height;
  float fov;
};

class CameraFit : public ::testing::TestWithParam<FovCase> {
 protected:
  ~CameraFit() override { Screen::SetSize(540, 960); }
};

TEST_P(CameraFit, WidensOnlyOnNarrowScreens) {
  const FovCase& c = GetParam();
  Screen::SetSize(c.width, c.height);
  // The engine is created after the size is set, so the single frame below already runs at the
  // size under test.
  Engine engine;
  GameObject* camObj = engine.scene().CreateObject("Main Camera");
  Camera* cam = camObj->AddComponent<Camera>();
  auto* ctl = camObj->AddComponent<CameraController>();
  ctl->cam = cam;
  engine.Frame(1.0f / 60);
  EXPECT_FLOAT_EQ(cam->fieldOfView, c.fov);
}

// The wide angles fit 65 x 0.95 x (height / width) / (16 / 9), with 65 as the floor. For 1080 x
// 2400 the ratio is 1.25 times that of 16:9, so 65 x 1.25 x 0.95 = 77.1875. For 1536 x 2048 the
// result would fall below 65, so 65 stays.
INSTANTIATE_TEST_SUITE_P(Screens, CameraFit,
                         ::testing::Values(FovCase{1080, 1920, 65}, FovCase{1080, 2400, 77.1875f},
                                           FovCase{1080, 2340, 75.2578125f},
                                           FovCase{1536, 2048, 65}, FovCase{540, 960, 65},
                                           // Exactly at the 5 % margin: still 65.
                                           FovCase{1026, 1920, 65}));

TEST(CameraController, WithoutACameraDoesNothing) {
  Engine engine;
  auto* ctl = engine.scene().CreateObject("c")->AddComponent<CameraController>();
  engine.Frame(1.0f / 60);
  // The angle comes from the two arguments and not from a camera, so it can be asked for while cam
  // is null.
  EXPECT_FLOAT_EQ(ctl->FieldOfViewFor(1080, 2400), 77.1875f);
}

}  // namespace

namespace {

struct AspectCase {
  const char* name;
  int width, height;
};

class GameCameraFit : public ::testing::TestWithParam<AspectCase> {
 protected:
  ~GameCameraFit() override { Screen::SetSize(540, 960); }
};

// The game's own camera: on every shipped level the play area between the
// side walls, the cars (all but their rear bumpers) and the finishes are on
// screen, and a press lands on the world point it was aimed at.
TEST_P(GameCameraFit, ShowsTheWholePlayAreaAndThePointerLandsWhereItIsDrawn) {
  const AspectCase& c = GetParam();
  test::GameWorld w(test::ShippedLevels());
  w.screenWidth = c.width;
  w.screenHeight = c.height;
  w.Boot();
  w.Seconds(0.4f);
  Camera* cam = w.objects.camera;
  // Distance from the camera to the plane z = 0; the corner points below are taken at this depth.
  const float depth = std::fabs(cam->transform()->position().z);
  const Vec3 low = cam->ScreenToWorldPoint({0, 0, depth});
  const Vec3 high =
      cam->ScreenToWorldPoint({static_cast<float>(c.width), static_cast<float>(c.height), depth});
  // Every level is laid out between the side walls at 3.6.
  EXPECT_LE(low.x, -3.5f) << c.name;
  EXPECT_GE(high.x, 3.5f) << c.name;
  EXPECT_LE(low.y, -6.3f) << c.name;
  EXPECT_GE(high.y, 6.3f) << c.name;
  for (const game::LevelData& level : test::ShippedLevels()) {
    for (const auto& start : {level.red, level.blue}) {
      // A level may lack one of the two cars, and a missing start has no position to check.
      if (!start) continue;
      EXPECT_GE(start->position.x - 0.8f, low.x) << c.name << " " << level.file;
    }
    for (const game::LevelObject& o : level.objects) {
      if (o.kind != game::LevelObjectKind::Finish) continue;
      EXPECT_LE(o.position.x + 0.45f, high.x) << c.name << " " << level.file;
    }
  }
  const Vec2 aim{2.1f, 3.3f};
  w.Press(aim);
  w.Frames(1);
  const Vec2 tip = w.objects.tip->transform()->position().xy();
  EXPECT_NEAR(tip.x, aim.x, 1e-3f) << c.name;
  EXPECT_NEAR(tip.y, aim.y, 1e-3f) << c.name;
  w.Release();
}

// The names hold colons, which googletest does not accept in a test name, so the index is used
// there and the failure messages print the readable name.
INSTANTIATE_TEST_SUITE_P(Aspects, GameCameraFit,
                         ::testing::Values(AspectCase{"9:16", 1080, 1920},
                                           AspectCase{"9:19.5", 1080, 2340},
                                           AspectCase{"9:21", 1080, 2520},
                                           AspectCase{"3:4", 1536, 2048},
                                           AspectCase{"540x1200", 540, 1200}),
                         [](const auto& info) { return std::to_string(info.index); });

}  // namespace
