#include "engine/core/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace inkway {
namespace {

fs::path HomeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  throw std::runtime_error("Cannot find the home folder; pass --data-dir");
}

}  // namespace

fs::path DataDir::Resolve(const std::optional<fs::path>& overrideDir) {
  if (overrideDir && !overrideDir->empty()) return fs::absolute(*overrideDir);
  // A relative XDG_DATA_HOME is invalid and is to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
    return fs::path(xdg) / "inkway";
  }
  return HomeDir() / ".local" / "share" / "inkway";
}

fs::path DataDir::Prepare(const std::optional<fs::path>& overrideDir) {
  const fs::path dir = Resolve(overrideDir);
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir)) {
    throw std::runtime_error("Cannot create the data folder " + dir.string() + ": " +
                             (ec ? ec.message() : std::string("not a folder")));
  }
  return dir;
}

}  // namespace inkway
