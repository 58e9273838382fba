#include <SDL.h>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/render/WindowBackend.h"

namespace inkway {
namespace {

// SDL's offscreen video driver gives real windows without a display, so the
// letterboxing and the pointer mapping can be checked in-process.
class WindowBackendTest : public ::testing::Test {
 protected:
  // The video driver's GL loader keeps a few allocations for the life of the
  // process; they are not ours to free, so leak checking skips this test's.
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
  }
  void TearDown() override {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
  }
};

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
