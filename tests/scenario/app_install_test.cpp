// The game installed into a prefix of its own runs from any folder on the
// assets the install put there, with no environment to help it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/common_temp_dir.h"

namespace fs = std::filesystem;

namespace {

int Shell(const std::string& cmd) {
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(InstallTest, TheInstalledGameStartsHeadlessFromAnyFolderOnItsOwnAssets) {
  inkway::test::TempDir tmp;
  const fs::path prefix = tmp.Path() / "prefix";
  ASSERT_EQ(Shell("cmake --install '" INKWAY_BINARY_DIR "' --prefix '" + prefix.string() + "' >'" +
                  (tmp.Path() / "install.txt").string() + "' 2>&1"),
            0)
      << Read(tmp.Path() / "install.txt");
  const fs::path share = prefix / "share";
  for (const fs::path& file :
       {prefix / "bin" / "inkway", share / "inkway" / "levels" / "001.json",
        share / "inkway" / "icons" / "inkway.png",
        share / "applications" / "org.inkway.Inkway.desktop",
        share / "metainfo" / "org.inkway.Inkway.metainfo.xml",
        share / "icons" / "hicolor" / "48x48" / "apps" / "org.inkway.Inkway.png",
        share / "icons" / "hicolor" / "256x256" / "apps" / "org.inkway.Inkway.png",
        share / "icons" / "hicolor" / "scalable" / "apps" / "org.inkway.Inkway.svg"})
    EXPECT_TRUE(fs::exists(file)) << file;

  // Started by name through PATH, from a folder with nothing in it.
  const fs::path elsewhere = tmp.Path() / "elsewhere";
  fs::create_directories(elsewhere);
  const std::string start =
      "cd '" + elsewhere.string() + "' && env -u INKWAY_ASSETS PATH='" + (prefix / "bin").string() +
      ":/usr/bin:/bin' ASAN_OPTIONS=detect_leaks=0 inkway --headless "
      "--null --frames 30 --data-dir '" +
      (tmp.Path() / "data").string() + "' >'" + (tmp.Path() / "out.txt").string() + "' 2>&1";
  EXPECT_EQ(Shell(start), 0) << Read(tmp.Path() / "out.txt");

  // The installed copy is the one read: broken, it stops the game naming it.
  const fs::path installedConfig = share / "inkway" / "config" / "game.json";
  std::ofstream(installedConfig, std::ios::trunc) << "{ broken";
  EXPECT_EQ(Shell(start), 1);
  EXPECT_NE(Read(tmp.Path() / "out.txt").find(installedConfig.string()), std::string::npos)
      << Read(tmp.Path() / "out.txt");
}

}  // namespace
