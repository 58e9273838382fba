#include <SDL.h>
#include <gtest/gtest.h>

#include "common/common_offscreen_video.h"
#include "engine/render/WindowBackend.h"

namespace inkway {
namespace {

using WindowBackendTest = test::OffscreenVideoTest;

TEST_F(WindowBackendTest, WiderWindowKeepsTheAspectWithBarsAndMapsPointsIntoTheArea) {
  BackendOptions o;
  o.preferSoftware = true;
  WindowBackend w(o);
  ASSERT_TRUE(w.ok());
  EXPECT_EQ(w.width(), 540);
  EXPECT_EQ(w.height(), 960);
  SDL_SetWindowSize(w.window(), 1080, 960);
  SDL_PumpEvents();  // the renderer follows the new size on the window's event
  w.Relayout();
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(w.sdlRenderer(), &ow, &oh);
  if (ow != 1080) GTEST_SKIP() << "this video driver does not resize windows";
  EXPECT_EQ(w.width(), 540);
  EXPECT_EQ(w.height(), 960);
  EXPECT_FLOAT_EQ(w.areaInWindow().x, 270);
  // The window's top-left corner of the area is the area's (0, height).
  const Vec2 topLeft = w.WindowToArea(270, 0);
  EXPECT_FLOAT_EQ(topLeft.x, 0);
  EXPECT_FLOAT_EQ(topLeft.y, 960);
  const Vec2 p = w.WindowToArea(370, 900);
  EXPECT_FLOAT_EQ(p.x, 100);
  EXPECT_FLOAT_EQ(p.y, 60);

  // Drawing lands inside the bars only.
  w.BeginFrame(Color{1, 1, 1});
  w.FillRect({0, 0, 540, 960}, Color{1, 0, 0});
  EXPECT_GT(w.ReadPixel(10, 10).r, 0.9f);
  w.EndFrame();
}

}  // namespace
}  // namespace inkway
