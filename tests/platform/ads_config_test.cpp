/*
 * Checks that AdsConfig::Load accepts the shipped ads.json and rejects broken files with a
 * ConfigError that says where the trouble is.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/common_temp_dir.h"
#include "platform/ads/AdsConfig.h"
#include "platform/settings/ConfigError.h"

namespace inkway {
namespace {

TEST(AdConfigTest, ShippedFileLoads) {
  const auto config = AdsConfig::Load(std::string(INKWAY_SOURCE_DIR) + "/assets/config/ads.json");
  EXPECT_FLOAT_EQ(config.bannerHeightFraction, 0.07f);
  EXPECT_GT(config.interstitialCloseDelay, 0.0);
  EXPECT_FALSE(config.creatives.empty());
  for (const auto format : kAllAdFormats) EXPECT_LE(config.For(format).fillRate, 1.0);
}

TEST(AdConfigTest, BadFilesNameTheFileAndThePlace) {
  test::TempDir dir;
  struct Case {
    std::string text;
    std::string expected;
  };
  // The first text fails as JSON: on its third line the opening brace is character 14, so the
  // stray comma is column 15. The others parse but break a rule, and the message then gives the
  // JSON path. With no formats object at all, the banner entry is the one reported.
  const Case cases[] = {
      {"{\n  \"initDelay\": 0.5,\n  \"formats\": {,\n}", "line 3, column 15"},
      {R"({"formats": {"banner": {"fillRate": 2, "loadDelay": 1}}})", "/formats/banner/fillRate"},
      {R"({"formats": {"banner": {"fillRate": 1, "loadDelay": "soon"}}})",
       "/formats/banner/loadDelay must be a number"},
      {R"({"initDelay": 0.5})", "/formats/banner is missing"},
  };
  for (const auto& c : cases) {
    dir.Write("ads.json", c.text);
    try {
      AdsConfig::Load(dir.Path() / "ads.json");
      // Reached only when Load did not throw. ADD_FAILURE does not stop the test, so the remaining
      // cases still run.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ConfigError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("ads.json"), std::string::npos) << message;
      EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace inkway
