/*
 * Reads the shop's price list from a JSON file and stops at the first entry it cannot accept, so
 * the caller gets a full list of ten.
 */
#include "game/scene/ShopConfig.h"

#include <string>

#include "platform/settings/JsonFields.h"
#include "platform/settings/JsonFile.h"

namespace inkway::game {

namespace {
constexpr int kCars = 10;
}

ShopConfig ShopConfig::Load(const std::filesystem::path& file) {
  const nlohmann::json root = JsonFile::Read(file);
  const JsonFields f(root, file);
  // The tests run left to right, so a missing key is never indexed.
  if (!root.is_object() || !root.contains("lstPrice") || !root["lstPrice"].is_array() ||
      root["lstPrice"].size() != kCars)
    f.Fail("/lstPrice", "must list exactly 10 prices");
  ShopConfig out;
  for (int i = 0; i < kCars; ++i) {
    const std::string at = "/lstPrice/" + std::to_string(i);
    // A JSON 250.0 counts as a float and is refused.
    if (!root["lstPrice"][static_cast<size_t>(i)].is_number_integer())
      f.Fail(at, "must be a whole number");
    out.lstPrice.push_back(static_cast<int>(f.Integer(at, 0, 0, 1000000)));
  }
  return out;
}

}  // namespace inkway::game
