/*
 * Builds the settings in two layers. Load first reads the assets file, where every string field is
 * required, then lets the user file, if there is one, write over the same object. ReadInto serves
 * both passes and checks values as they come in, so an error names the file that supplied the bad
 * value.
 */
#include "platform/settings/Settings.h"

#include <algorithm>
#include <cctype>

#include "platform/link/ILinkOpener.h"
#include "platform/settings/ConfigError.h"
#include "platform/settings/JsonFields.h"
#include "platform/settings/JsonFile.h"

namespace inkway {

namespace {

// When required is false, an absent field leaves the value of the earlier pass in place.
void ReadInto(Settings& s, const nlohmann::json& json, const std::filesystem::path& file,
              bool required) {
  const JsonFields fields(json, file);
  if (!json.is_object()) fields.Fail("/", "must be an object");
  auto read = [&](const std::string& pointer, std::string& into) {
    if (!required && !fields.Has(pointer)) return;
    into = fields.String(pointer);
    // This holds for the user file too: an empty string is an error, not a way to clear a value.
    if (into.empty()) fields.Fail(pointer, "must not be empty");
  };
  read("/ads/bannerUnitId", s.bannerUnitId);
  read("/ads/interstitialUnitId", s.interstitialUnitId);
  read("/ads/rewardedUnitId", s.rewardedUnitId);
  read("/ads/appOpenUnitId", s.appOpenUnitId);
  read("/attribution/appToken", s.attributionAppToken);
  read("/storePageLink", s.storePageLink);

  // Optional in both files. "auto" clears the override, so a user file can undo an "on" from the
  // assets file, while leaving the field out keeps it.
  if (fields.Has("/network")) {
    const std::string mode = fields.String("/network");
    if (mode == "auto")
      s.network.reset();
    else if (mode == "on" || mode == "off")
      s.network = mode == "on";
    else
      fields.Fail("/network", "must be \"auto\", \"on\" or \"off\"");
  }
  // Checked only if this file had to supply the token or did; otherwise the value was already
  // checked in the earlier pass.
  if (required || fields.Has("/attribution/appToken")) {
    const auto& token = s.attributionAppToken;
    // The cast matters because isalnum is undefined for a negative char, which a non-ASCII byte
    // can be.
    const bool valid = token.size() == 12 && std::all_of(token.begin(), token.end(), [](char c) {
                         return std::isalnum(static_cast<unsigned char>(c)) != 0;
                       });
    // The token itself stays out of the message: it ends up in the log.
    if (!valid) fields.Fail("/attribution/appToken", "must be 12 letters or digits");
  }
  if (required || fields.Has("/storePageLink")) {
    // The same test the link opener makes, so a link it would refuse on the
    // player's tap is refused here, at start.
    if (!ILinkOpener::IsAllowed(s.storePageLink)) {
      fields.Fail("/storePageLink", "must be an https:// address");
    }
  }
}

}  // namespace

Settings Settings::Load(const std::filesystem::path& assetsFile,
                        const std::filesystem::path& userFile) {
  Settings settings;
  ReadInto(settings, JsonFile::Read(assetsFile), assetsFile, true);
  if (auto user = JsonFile::ReadIfExists(userFile)) ReadInto(settings, *user, userFile, false);
  return settings;
}

// The token shows as one star for each character, so a loaded one appears as 12 stars.
std::string Settings::Describe() const {
  return "banner " + bannerUnitId + ", interstitial " + interstitialUnitId + ", rewarded " +
         rewardedUnitId + ", app open " + appOpenUnitId + ", attribution token " +
         std::string(attributionAppToken.size(), '*') + ", store page " + storePageLink;
}

}  // namespace inkway
