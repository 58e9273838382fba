#pragma once
#include <filesystem>
#include <vector>

namespace inkway::game {

// The shop's data file: the price of each of the ten cars.
struct ShopConfig {
  std::vector<int> lstPrice;

  // Throws ConfigError naming the file and the field when it cannot be used.
  static ShopConfig Load(const std::filesystem::path& file);
};

}  // namespace inkway::game
