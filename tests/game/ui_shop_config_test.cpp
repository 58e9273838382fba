/*
 * Loads the shop prices from the shipped file and from a table of broken bodies written to one
 * temp file, where a load must throw a ConfigError naming both the file and the place in the JSON.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/scene/ShopConfig.h"
#include "platform/settings/ConfigError.h"

namespace inkway::game {
namespace {

// Each call overwrites the same file. The stream is a temporary that closes at the end of its
// statement, so the body is on disk before the path is returned.
std::filesystem::path Write(const std::string& body) {
  const auto path = std::filesystem::temp_directory_path() / "inkway_ui_shop_config_test.json";
  std::ofstream(path) << body;
  return path;
}

TEST(ShopConfigTest, ShippedPricesAreTenWholeNumbers) {
  const ShopConfig c = ShopConfig::Load(INKWAY_SOURCE_DIR "/assets/config/shop.json");
  ASSERT_EQ(c.lstPrice.size(), 10u);
  for (int p : c.lstPrice) EXPECT_GE(p, 0);
}

TEST(ShopConfigTest, BadFilesNameTheFileAndThePlace) {
  struct Case {
    const char* body;
    const char* place;
  };
  for (Case c :
       {Case{R"({"lstPrice": [0, 1, 2]})", "/lstPrice"}, Case{R"({"prices": []})", "/lstPrice"},
        Case{R"({"lstPrice": [0, 1, 2, 3, 4, 5, 6, 7, 8, -9]})", "/lstPrice/9"},
        Case{R"({"lstPrice": [0, 1, 2, 3, "4", 5, 6, 7, 8, 9]})", "/lstPrice/4"},
        Case{R"({"lstPrice": [0, 1, 2, 3, 4.5, 5, 6, 7, 8, 9]})", "/lstPrice/4"},
        Case{R"({"lstPrice": [0, 1, )", "inkway_ui_shop_config_test.json"}}) {
    try {
      ShopConfig::Load(Write(c.body));
      ADD_FAILURE() << c.body;
    } catch (const ConfigError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("inkway_ui_shop_config_test.json"), std::string::npos) << what;
      // For the cut-off body the place is the file name itself, so this asks no more than the
      // check above.
      EXPECT_NE(what.find(c.place), std::string::npos) << what;
    }
  }
}

}  // namespace
}  // namespace inkway::game
