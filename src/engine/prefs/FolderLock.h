#pragma once

#include <filesystem>
#include <memory>

namespace inkway {

// An exclusive advisory lock on a file, held for the lifetime of the object.
// The kernel drops it when the process dies, so a crash never leaves the data
// folder locked.
class FolderLock {
 public:
  // Throws PrefStoreLockedError when another open lock holds the file, and
  // PrefStoreError when it cannot be created.
  static std::unique_ptr<FolderLock> Acquire(const std::filesystem::path& lockFile);
  ~FolderLock();

  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  explicit FolderLock(int fd) : fd(fd) {}
  int fd;
};

}  // namespace inkway
