#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "game/core/LevelData.h"
#include "game/core/LevelFileError.h"

namespace inkway::game {

// Reads level files (docs/levels.md describes the format). Every fault
// throws one LevelFileError naming the file and the place in it.
class LevelFile {
 public:
  static LevelData Parse(const std::string& text, const std::string& fileName);
  static LevelData Load(const std::filesystem::path& path);
  // Every *.json of the folder, in name order.
  static std::vector<LevelData> LoadFolder(const std::filesystem::path& folder);
};

}  // namespace inkway::game
