#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>

namespace inkway {

// The data folder cannot be used; the message names the path and the reason.
class DataDirError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where the player's files live: the --data-dir folder when given, otherwise
// $XDG_DATA_HOME/inkway, otherwise ~/.local/share/inkway.
class DataDir {
 public:
  static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& overrideDir);
  // Resolves, creates and proves the folder writable; throws DataDirError with
  // a message for the player when it is not usable.
  static std::filesystem::path Prepare(const std::optional<std::filesystem::path>& overrideDir);
};

}  // namespace inkway
