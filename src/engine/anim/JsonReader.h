#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Math.h"

namespace inkway {

// Typed reads from the animation data files; every fault throws
// AnimationDataError with the file and the JSON-pointer path of the value.
struct JsonReader {
  std::string file;

  [[noreturn]] void Fail(const std::string& where, const std::string& what) const;
  const nlohmann::json& Object(const nlohmann::json& v, const std::string& at) const;
  const nlohmann::json& ArrayAt(const nlohmann::json& v, const std::string& at) const;
  const nlohmann::json& Array(const nlohmann::json& obj, const char* key,
                              const std::string& at) const;
  std::string String(const nlohmann::json& obj, const char* key, const std::string& at) const;
  // `fallback` when the key is absent.
  float Number(const nlohmann::json& obj, const char* key, const std::string& at,
               float fallback) const;
  bool Bool(const nlohmann::json& obj, const char* key, const std::string& at, bool fallback) const;
  Color ColorAt(const nlohmann::json& v, const std::string& at) const;
  Vec2 PointAt(const nlohmann::json& v, const std::string& at) const;

  // Parses a file; a missing or malformed file throws AnimationDataError.
  static nlohmann::json Load(const std::filesystem::path& path);
};

}  // namespace inkway
