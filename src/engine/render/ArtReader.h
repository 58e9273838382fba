#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace inkway {

// Reads the pieces of an art file, throwing AssetError("file: /place: what")
// at the first fault. `where` is the JSON pointer of the value being read.
class ArtReader {
 public:
  explicit ArtReader(const std::string& file) : file(file) {}
  const std::string& file;
  [[noreturn]] void Fail(const std::string& where, const std::string& what) const;
  float Number(const nlohmann::json& j, const std::string& where) const;
  std::vector<float> Numbers(const nlohmann::json& j, size_t n, const std::string& where) const;
  Vec2 Point(const nlohmann::json& j, const std::string& where) const;
  std::vector<Vec2> Outline(const nlohmann::json& j, const std::string& where) const;
  Color ColorOf(const nlohmann::json& j, const std::string& where) const;
  const nlohmann::json& Field(const nlohmann::json& obj, const char* key,
                              const std::string& where) const;
  // An optional string field; `required` makes its absence a fault.
  std::string String(const nlohmann::json& obj, const char* key, const std::string& where,
                     bool required) const;
  std::string Name(const nlohmann::json& obj, const std::string& where) const;
  // "shapes": polygons, circles and rectangles with colours.
  std::vector<Sprite::Shape> Shapes(const nlohmann::json& obj, const std::string& where) const;
};

}  // namespace inkway
