#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#define INKWAY_TEST_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define INKWAY_TEST_LSAN 1
#endif
#endif
#if defined(INKWAY_TEST_LSAN)
#include <sanitizer/lsan_interface.h>
#endif

namespace inkway::test {

// SDL's offscreen video driver: real windows and window events without a
// display. Its GL loader keeps a few allocations for the life of the
// process; they are not ours to free, so leak checking skips these tests.
class OffscreenVideoTest : public ::testing::Test {
 protected:
  void SetUp() override {
#if defined(INKWAY_TEST_LSAN)
    __lsan_disable();
#endif
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
  }
  void TearDown() override {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
#if defined(INKWAY_TEST_LSAN)
    __lsan_enable();
#endif
  }
};

}  // namespace inkway::test
