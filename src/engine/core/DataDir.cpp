#include "engine/core/DataDir.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace inkway {
namespace {

fs::path HomeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  throw DataDirError("Cannot find the home folder; pass --data-dir");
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
    throw DataDirError("Cannot create the data folder " + dir.string() + ": " +
                       (ec ? ec.message() : std::string("not a folder")));
  }
  // Permission bits do not tell the whole story (a read-only mount, an
  // immutable folder, a full disk, root), so a real file is made and written.
  const fs::path probe = dir / (".inkway-probe-" + std::to_string(::getpid()));
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    throw DataDirError("Cannot write in the data folder " + dir.string() + ": " +
                       std::strerror(errno));
  }
  const char byte = 0;
  const bool written = ::write(fd, &byte, 1) == 1;
  const int writeErrno = errno;
  ::close(fd);
  ::unlink(probe.c_str());
  if (!written) {
    throw DataDirError("Cannot write in the data folder " + dir.string() + ": " +
                       std::strerror(writeErrno));
  }
  return dir;
}

}  // namespace inkway
