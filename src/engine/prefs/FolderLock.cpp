/*
 * Takes an exclusive flock without waiting and holds it by keeping the descriptor open until the
 * object dies. The winner writes its process id into the file, and a refused caller reads that id
 * to name the holder in its exception.
 */
#include "engine/prefs/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/prefs/PrefStoreError.h"

namespace inkway {
namespace {

std::string ReadHolderPid(int fd) {
  char buffer[32] = {};
  const ssize_t n = pread(fd, buffer, sizeof(buffer) - 1, 0);
  if (n <= 0) return {};
  std::string text(buffer, static_cast<std::size_t>(n));
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  // Text with anything but digits counts as no pid, and the message then omits the process.
  return text.find_first_not_of("0123456789") == std::string::npos ? text : std::string();
}

}  // namespace

std::unique_ptr<FolderLock> FolderLock::Acquire(const std::filesystem::path& lockFile) {
  const int fd = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    throw PrefStoreError("Cannot create the lock file " + lockFile.string() + ": " +
                         std::strerror(errno));
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved at once, because the read and close below can change errno.
    const int err = errno;
    const std::string holder = ReadHolderPid(fd);
    close(fd);
    if (err == EWOULDBLOCK) {
      throw PrefStoreLockedError("Inkway is already running with the data folder " +
                                 lockFile.parent_path().string() +
                                 (holder.empty() ? std::string() : " (process " + holder + ")") +
                                 "; close it before starting another one.");
    }
    throw PrefStoreError("Cannot lock " + lockFile.string() + ": " + std::strerror(err));
  }
  // The pid is only a hint for the refusal message; the lock is what counts.
  const std::string pid = std::to_string(getpid()) + "\n";
  // Emptied first, since writing 812 over a longer 10457 would leave a stray 7 behind.
  if (ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
  }
  return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock() {
  close(fd);
}

}  // namespace inkway
