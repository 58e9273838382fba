/*
 * Checks that window state survives a save and a load, and that unusable files are turned down
 * with a reason. Load gives an empty optional both for an absent file and for a broken one; the
 * problem text tells them apart, staying empty when there is simply no file. Each test works in a
 * temporary folder of its own.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "WindowState.h"

namespace inkway {
namespace {

namespace fs = std::filesystem;

class WindowStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests that run at the same time out of each other's
    // folder.
    dir = fs::temp_directory_path() /
          ("inkway_window_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // The temporary stream closes at the end of the statement, so the text is on disk before Load
  // reads it.
  void Write(const std::string& text) { std::ofstream(dir / "window.json") << text; }
  fs::path File() const { return dir / "window.json"; }
  fs::path dir;
};

TEST_F(WindowStateTest, SavedStateReadsBackAndNoFileIsNoState) {
  std::string problem;
  EXPECT_FALSE(WindowState::Load(File(), &problem));
  EXPECT_TRUE(problem.empty()) << "a first start is no fault";
  // The negative x must come back with its sign.
  const WindowState s{-40, 120, 600, 1066, true};
  ASSERT_TRUE(s.Save(File()));
  const auto back = WindowState::Load(File(), &problem);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->x, -40);
  EXPECT_EQ(back->y, 120);
  EXPECT_EQ(back->width, 600);
  EXPECT_EQ(back->height, 1066);
  EXPECT_TRUE(back->fullscreen);
  // A successful save must not leave this temporary name behind.
  EXPECT_FALSE(fs::exists(dir / "window.json.tmp"));
}

TEST_F(WindowStateTest, AFileThatCannotBeUsedIsIgnoredWithItsReason) {
  struct Case {
    const char* text;
    const char* words;
  };
  for (const Case& c : {Case{"{\"x\": 1,", "not valid JSON"}, Case{"[1, 2]", "an object"},
                        Case{R"({"x": 0, "y": 0, "width": 5, "height": 900})", "16 to 16384"},
                        Case{R"({"x": 0, "y": 0, "width": 500, "height": 1e9})", "16 to 16384"},
                        Case{R"({"x": "left", "y": 0, "width": 500, "height": 900})", "\"x\""},
                        Case{R"({"x": 0, "y": 0, "width": 500, "height": 900, "fullscreen": 1})",
                             "true or false"}}) {
    Write(c.text);
    // Fresh for each case, so the words of an earlier message cannot satisfy a later check.
    std::string problem;
    EXPECT_FALSE(WindowState::Load(File(), &problem)) << c.text;
    EXPECT_NE(problem.find(c.words), std::string::npos) << problem;
    EXPECT_NE(problem.find("window.json"), std::string::npos) << "names the file";
  }
}

}  // namespace
}  // namespace inkway
