#include <SDL.h>
#include <gtest/gtest.h>

#include <sstream>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "App.h"
#include "engine/input/Input.h"

namespace inkway {
namespace {

// The window on SDL's offscreen video driver: real window events, no display.
// Leak checking skips the test: the driver's GL loader keeps allocations
// for the life of the process.
class AppWindowTest : public ::testing::Test {
 protected:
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

TEST_F(AppWindowTest, MousePressesBecomePointerEventsWithOriginBottomLeft) {
  AppOptions o;
  o.software = true;
  o.frames = 3;
  App app(o);
  std::ostringstream err;
  ASSERT_TRUE(app.Start(err)) << err.str();
  Input::Reset();
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = 0;
  e.button.x = 100;
  e.button.y = 900;
  SDL_PushEvent(&e);
  ASSERT_TRUE(app.Step());
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 100);
  EXPECT_FLOAT_EQ(Input::mousePosition().y, 60);
  e.type = SDL_MOUSEBUTTONUP;
  SDL_PushEvent(&e);
  ASSERT_TRUE(app.Step());
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));

  // Escape and R are the game's keys (close or map, reset); closing the window quits.
  for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_r}) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = sym;
    SDL_PushEvent(&key);
    ASSERT_TRUE(app.Step());
    EXPECT_TRUE(Input::GetKeyDown(sym == SDLK_ESCAPE ? KeyCode::Escape : KeyCode::R));
    ASSERT_TRUE(app.Step());
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "down for one frame only";
  }
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(app.Step());
  Input::Reset();
}

}  // namespace
}  // namespace inkway
