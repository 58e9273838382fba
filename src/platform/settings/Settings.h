#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace inkway {

// The identifiers the game is configured with rather than built with: the four ad unit ids,
// the attribution app token and the store page link. Loaded from assets/config/settings.json;
// a settings.json in the player's data folder overrides any of its fields.
class Settings {
 public:
  // Throws ConfigError naming the file and field when either file is unusable.
  static Settings Load(const std::filesystem::path& assetsFile,
                       const std::filesystem::path& userFile);

  std::string bannerUnitId;
  std::string interstitialUnitId;
  std::string rewardedUnitId;
  std::string appOpenUnitId;
  std::string attributionAppToken;
  std::string storePageLink;
  // "network": "on" or "off" treats the network as reachable or not whatever
  // the machine says ("auto", or absent, asks the machine). --network wins.
  std::optional<bool> network;

  // For the log: every field, the app token masked.
  std::string Describe() const;
};

}  // namespace inkway
