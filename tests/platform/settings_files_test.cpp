/*
 * Settings are loaded from the shipped file, with a user file laid over it field by field. The
 * tests check the merged result, then the errors: a bad user file must raise ConfigError naming
 * the file and the fault. Neither the description nor an error may reveal the attribution token.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/common_temp_dir.h"
#include "platform/settings/ConfigError.h"
#include "platform/settings/Settings.h"

namespace inkway {
namespace {

// The tests load the real shipped file, so a bad edit to it fails here.
const std::string kShipped = std::string(INKWAY_SOURCE_DIR) + "/assets/config/settings.json";

TEST(SettingsTest, ShippedSettingsLoadAndTheUserFileOverridesFieldByField) {
  test::TempDir dir;
  // No user file exists yet, so this load gives the shipped values alone and shows that a missing
  // one is no error.
  const auto shipped = Settings::Load(kShipped, dir.Path() / "settings.json");
  EXPECT_EQ(shipped.attributionAppToken.size(), 12u);
  EXPECT_FALSE(shipped.appOpenUnitId.empty());

  dir.Write("settings.json", R"({"ads": {"bannerUnitId": "mine/banner"}})");
  const auto merged = Settings::Load(kShipped, dir.Path() / "settings.json");
  EXPECT_EQ(merged.bannerUnitId, "mine/banner");
  // The user file has an "ads" object with one field, and the other advert ids must survive beside
  // it.
  EXPECT_EQ(merged.interstitialUnitId, shipped.interstitialUnitId);
  EXPECT_EQ(merged.attributionAppToken, shipped.attributionAppToken);

  // Leaving the field out has the same result as "auto": no value, so neither answer is forced.
  EXPECT_FALSE(merged.network.has_value());
  for (const auto& [mode, expected] :
       {std::pair<const char*, std::optional<bool>>{"on", true}, {"off", false}, {"auto", {}}}) {
    dir.Write("settings.json", std::string(R"({"network": ")") + mode + "\"}");
    EXPECT_EQ(Settings::Load(kShipped, dir.Path() / "settings.json").network, expected) << mode;
  }

  // merged was loaded before the loop rewrote the file, so it still holds the user's banner id.
  const auto description = merged.Describe();
  EXPECT_EQ(description.find(shipped.attributionAppToken), std::string::npos) << description;
  EXPECT_NE(description.find("mine/banner"), std::string::npos);
}

TEST(SettingsTest, AUserSettingsPathThatIsAFolderSaysSo) {
  test::TempDir dir;
  // The path exists but cannot be read as a file, a case apart from a missing one.
  std::filesystem::create_directories(dir.Path() / "settings.json");
  try {
    Settings::Load(kShipped, dir.Path() / "settings.json");
    ADD_FAILURE() << "accepted a folder";
  } catch (const ConfigError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("is a folder, not a file"), std::string::npos) << message;
    // Blaming the JSON would send the user looking for a fault in text that does not exist.
    EXPECT_EQ(message.find("invalid JSON"), std::string::npos) << message;
  }
}

TEST(SettingsTest, BadUserFileIsRejectedWithItsNameAndFieldButNeverTheToken) {
  test::TempDir dir;
  // The token has 13 characters, one too many. The 100 nested brackets pass the limit of 64, and
  // 1e400 is beyond the range of a double.
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      {R"({"attribution": {"appToken": "secret-but-13"}})", "/attribution/appToken must be 12"},
      {R"({"ads": {"rewardedUnitId": 7}})", "/ads/rewardedUnitId must be a text string"},
      {R"({"storePageLink": "file:///etc/passwd"})", "/storePageLink must be an http"},
      // Accepted here once, then refused by the link opener on the player's tap.
      {R"({"storePageLink": "http://inkway.example.com/store"})",
       "/storePageLink must be an https"},
      {R"({"storePageLink": "https:///no-host"})", "/storePageLink must be an https"},
      {"{" + std::string(100, '[') + std::string(100, ']') + "}", "nested more than 64 deep"},
      {"{\"ads\": ", "invalid JSON at line 1"},
      {R"({"ads": {"bannerUnitId": 1e400}})", "invalid JSON: number overflow"},
      {R"({"network": "maybe"})", "/network must be"},
  };
  for (const auto& c : cases) {
    dir.Write("settings.json", c.text);
    try {
      Settings::Load(kShipped, dir.Path() / "settings.json");
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ConfigError& e) {
      const std::string message = e.what();
      // The full path is required, because two files named settings.json take part in a load.
      EXPECT_NE(message.find((dir.Path() / "settings.json").string()), std::string::npos)
          << message;
      EXPECT_NE(message.find(c.expected), std::string::npos) << message;
      // Only the first case contains this text, where the error must state the length rule without
      // quoting the token.
      EXPECT_EQ(message.find("secret-but-13"), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace inkway
