#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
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
  Engine engine;
  GameObject* camObj = engine.scene().CreateObject("Main Camera");
  Camera* cam = camObj->AddComponent<Camera>();
  auto* ctl = camObj->AddComponent<CameraController>();
  ctl->cam = cam;
  engine.Frame(1.0f / 60);
  EXPECT_FLOAT_EQ(cam->fieldOfView, c.fov);
}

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
  EXPECT_FLOAT_EQ(ctl->FieldOfViewFor(1080, 2400), 77.1875f);
}

}  // namespace
