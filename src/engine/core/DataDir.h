#pragma once

#include <filesystem>
#include <optional>

namespace inkway {

// Where the player's files live: the --data-dir folder when given, otherwise
// $XDG_DATA_HOME/inkway, otherwise ~/.local/share/inkway.
class DataDir {
 public:
  static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& overrideDir);
  // Resolves and creates the folder; throws std::runtime_error with a message
  // for the player when it cannot be created.
  static std::filesystem::path Prepare(const std::optional<std::filesystem::path>& overrideDir);
};

}  // namespace inkway
