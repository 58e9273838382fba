/*
 * Reads a JSON file into an AdsConfig, checking values as it goes: general delays and amounts
 * first, then one block per advert format, then the creatives. A failed check throws, so the
 * caller never receives a partly filled config.
 */
#include "platform/ads/AdsConfig.h"

#include <regex>

#include "platform/settings/JsonFields.h"
#include "platform/settings/JsonFile.h"

namespace inkway {

AdsConfig AdsConfig::Load(const std::filesystem::path& file) {
  const auto json = JsonFile::Read(file);
  const JsonFields f(json, file);
  if (!json.is_object()) f.Fail("/", "must be an object");
  AdsConfig c;
  constexpr double kMaxDelay = 600.0;
  // The struct's own initial value goes in with the bounds, which keeps the defaults in the
  // header.
  c.initDelay = f.Number("/initDelay", c.initDelay, 0.0, kMaxDelay);
  c.openDelay = f.Number("/openDelay", c.openDelay, 0.0, kMaxDelay);
  c.bannerHeightFraction =
      static_cast<float>(f.Number("/bannerHeightFraction", c.bannerHeightFraction, 0.01, 0.5));
  c.interstitialCloseDelay =
      f.Number("/interstitialCloseDelay", c.interstitialCloseDelay, 0.0, kMaxDelay);
  c.rewardedCountdown = f.Number("/rewardedCountdown", c.rewardedCountdown, 0.0, kMaxDelay);
  c.appOpenCloseDelay = f.Number("/appOpenCloseDelay", c.appOpenCloseDelay, 0.0, kMaxDelay);
  // The upper bound is the largest 32-bit value, so the cast loses nothing.
  c.seed = static_cast<std::uint32_t>(f.Integer("/seed", c.seed, 0, 0xFFFFFFFFLL));
  if (f.Has("/reward/type")) c.rewardType = f.String("/reward/type");
  c.rewardAmount = f.Number("/reward/amount", c.rewardAmount, 0.0, 1e9);

  for (const auto format : kAllAdFormats) {
    const std::string base = "/formats/" + std::string(AdFormatName(format));
    f.Object(base);
    // The enum value is the index that For uses to find the block again.
    auto& out = c.formats[static_cast<std::size_t>(format)];
    out.fillRate = f.Number(base + "/fillRate", 0.0, 1.0);
    out.loadDelay = f.Number(base + "/loadDelay", 0.0, kMaxDelay);
    // The cap of 10^12 millionths is one million currency units.
    out.paidMicros = f.Integer(base + "/paidMicros", 0, 0, 1'000'000'000'000LL);
    if (f.Has(base + "/currency")) out.currency = f.String(base + "/currency");
    if (out.currency.size() != 3) f.Fail(base + "/currency", "must be a three-letter code");
  }

  if (f.Has("/creatives")) {
    const auto& list = json["creatives"];
    if (!list.is_array()) f.Fail("/creatives", "must be a list");
    // regex_match must cover the whole string: "#3A86FF" passes, while a seventh digit fails.
    static const std::regex kColour("#[0-9A-Fa-f]{6}");
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string base = "/creatives/" + std::to_string(i);
      Creative creative{f.String(base + "/headline"), f.String(base + "/body"),
                        f.String(base + "/color")};
      if (!std::regex_match(creative.color, kColour)) f.Fail(base + "/color", "must be #RRGGBB");
      c.creatives.push_back(std::move(creative));
    }
  }
  // LocalAdsCore takes a remainder by this list's size and reads entry 0 when there is no banner,
  // so the list must hold at least one creative.
  if (c.creatives.empty()) c.creatives.push_back({"Advertisement", "", "#3A86FF"});
  return c;
}

}  // namespace inkway
