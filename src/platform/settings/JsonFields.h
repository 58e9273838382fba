#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace inkway {

// Typed reads from a parsed data file. Places are JSON pointers ("/ads/bannerUnitId"); a
// missing or mistyped field is a ConfigError naming the file and the pointer.
class JsonFields {
 public:
  JsonFields(const nlohmann::json& root, std::filesystem::path file);

  bool Has(const std::string& pointer) const;
  std::string String(const std::string& pointer) const;
  double Number(const std::string& pointer, double min, double max) const;
  double Number(const std::string& pointer, double fallback, double min, double max) const;
  std::int64_t Integer(const std::string& pointer, std::int64_t fallback, std::int64_t min,
                       std::int64_t max) const;
  bool Bool(const std::string& pointer, bool fallback) const;
  const nlohmann::json& Object(const std::string& pointer) const;

  [[noreturn]] void Fail(const std::string& pointer, const std::string& problem) const;

 private:
  const nlohmann::json* Find(const std::string& pointer) const;

  const nlohmann::json& root;
  std::filesystem::path file;
};

}  // namespace inkway
