/*
 * Names the advert formats and converts names back, with one switch serving both directions.
 */
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace inkway {

// The values double as indexes into four-entry arrays such as AdsConfig::formats, so a new format
// means growing those too.
enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };

inline constexpr std::array<AdFormat, 4> kAllAdFormats = {AdFormat::Banner, AdFormat::Interstitial,
                                                          AdFormat::Rewarded, AdFormat::AppOpen};

// "banner", "interstitial", "rewarded", "appOpen": the names scripts and observers use.
constexpr std::string_view AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
    case AdFormat::AppOpen:
      return "appOpen";
  }
  return "banner";
}

// Matching is exact, including case: "appOpen" is found, "appopen" gives nullopt.
constexpr std::optional<AdFormat> ParseAdFormat(std::string_view name) {
  for (const auto format : kAllAdFormats) {
    if (AdFormatName(format) == name) return format;
  }
  return std::nullopt;
}

}  // namespace inkway
