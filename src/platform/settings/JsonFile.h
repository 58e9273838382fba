#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

namespace inkway {

// Reads JSON data files; every failure is a ConfigError naming the file and the line and
// column (or the field) where the problem is.
class JsonFile {
 public:
  // Throws when the file is missing, unreadable or not valid JSON.
  static nlohmann::json Read(const std::filesystem::path& file);
  // Nothing when the file does not exist; throws like Read otherwise.
  static std::optional<nlohmann::json> ReadIfExists(const std::filesystem::path& file);
  // Parses text that came from `file`.
  static nlohmann::json Parse(const std::string& text, const std::filesystem::path& file);
};

}  // namespace inkway
