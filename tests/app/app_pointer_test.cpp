/*
 * Drives a real App on an offscreen video driver by pushing SDL events and stepping one frame at a
 * time, then reads the outcome from Input. Input is shared static state, so it is reset before the
 * first event and again at the end.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <sstream>

#include "App.h"
#include "common/common_offscreen_video.h"
#include "engine/input/Input.h"

namespace inkway {
namespace {

using AppWindowTest = test::OffscreenVideoTest;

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
  // SDL counts y down from the top: in the default window, 960 high, 900 becomes 960 - 900 = 60.
  EXPECT_FLOAT_EQ(Input::mousePosition().y, 60);
  // Button and position are kept from the press; only the type changes.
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
    // No key-up event is pushed, so Escape must stop counting as newly pressed merely because a
    // frame has passed.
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
