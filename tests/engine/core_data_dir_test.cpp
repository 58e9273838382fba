/*
 * Checks how DataDir picks its folder: an explicit path wins, then an absolute XDG_DATA_HOME, then
 * HOME, and Prepare also creates the result or throws. The first test changes process-wide
 * environment variables, so an EnvGuard for each has to exist before the first setenv.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "common/common_temp_dir.h"
#include "engine/core/DataDir.h"

namespace fs = std::filesystem;

namespace inkway {
namespace {

// Restores one environment variable when the test ends.
class EnvGuard {
 public:
  explicit EnvGuard(const char* name) : name(name) {
    // Copies the value, as setenv may invalidate the pointer. An empty optional means the variable
    // was unset, which differs from set but empty.
    if (const char* value = std::getenv(name)) old = value;
  }
  ~EnvGuard() { old ? setenv(name, old->c_str(), 1) : unsetenv(name); }
  EnvGuard(const EnvGuard&) = delete;
  EnvGuard& operator=(const EnvGuard&) = delete;

 private:
  const char* name;
  std::optional<std::string> old;
};

TEST(DataDirTest, OverrideThenXdgThenHome) {
  EnvGuard xdg("XDG_DATA_HOME");
  EnvGuard home("HOME");
  test::TempDir dir;
  setenv("HOME", (dir.Path() / "home").c_str(), 1);

  setenv("XDG_DATA_HOME", (dir.Path() / "xdg").c_str(), 1);
  EXPECT_EQ(DataDir::Resolve(std::nullopt), dir.Path() / "xdg" / "inkway");
  EXPECT_EQ(DataDir::Resolve(dir.Path() / "mine"), dir.Path() / "mine");

  setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
  EXPECT_EQ(DataDir::Resolve(std::nullopt), dir.Path() / "home" / ".local/share/inkway");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(DataDir::Resolve(std::nullopt), dir.Path() / "home" / ".local/share/inkway");

  // HOME points into the temp folder here, so nothing is created in the user's real home.
  const fs::path prepared = DataDir::Prepare(std::nullopt);
  EXPECT_TRUE(fs::is_directory(prepared));
}

TEST(DataDirTest, PrepareReportsAFolderThatCannotBeMade) {
  test::TempDir dir;
  const fs::path file = dir.Path() / "file";
  // A regular file can be neither a parent folder nor the data folder itself.
  std::ofstream(file) << "x";
  EXPECT_THROW(DataDir::Prepare(file / "sub"), std::runtime_error);
  EXPECT_THROW(DataDir::Prepare(file), std::runtime_error);
}

}  // namespace
}  // namespace inkway
