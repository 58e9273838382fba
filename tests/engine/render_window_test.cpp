#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

bool HaveXvfb() {
  return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// The real window under a virtual display: the screenshot must show the
// demo scene's sky and its red car.
TEST(WindowUnderVirtualDisplay, ScreenshotShowsTheScene) {
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  const auto shot = std::filesystem::temp_directory_path() /
                    ("inkway_window_" + std::to_string(::getpid()) + ".png");
  // Leak checking is off for the child: the X server's GL driver keeps
  // allocations that a sanitizer build of the game would report at exit.
  const std::string cmd =
      "env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 800x1200x24' " +
      std::string(INKWAY_BINARY_DIR) + "/inkway --demo --screenshot " + shot.string() +
      " --frames 10 >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  ASSERT_TRUE(std::filesystem::exists(shot));
  EXPECT_GT(std::filesystem::file_size(shot), 1000u);

  SDL_Surface* raw = IMG_Load(shot.string().c_str());
  ASSERT_NE(raw, nullptr) << IMG_GetError();
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 540);
  EXPECT_EQ(s->h, 960);
  int sky = 0, red = 0;
  for (int y = 0; y < s->h; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      const int r = (row[x] >> 16) & 0xff, g = (row[x] >> 8) & 0xff, b = row[x] & 0xff;
      if (r == 0x9f && g == 0xd8 && b == 0xf0) ++sky;
      if (r > 200 && g < 90 && b < 80) ++red;
    }
  }
  SDL_FreeSurface(s);
  EXPECT_GT(sky, 540 * 960 / 4);
  EXPECT_GT(red, 500);
  std::filesystem::remove(shot);
}

}  // namespace
