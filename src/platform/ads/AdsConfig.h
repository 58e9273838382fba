#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ads/AdFormat.h"

namespace inkway {

// How the local advertising SDK behaves: fill rates, delays, simulated revenue and the
// adverts it draws. Read from assets/config/ads.json.
struct AdsConfig {
  struct Format {
    double fillRate = 1.0;
    double loadDelay = 1.0;
    std::int64_t paidMicros = 0;
    std::string currency = "USD";
  };
  struct Creative {
    std::string headline;
    std::string body;
    std::string color;  // "#RRGGBB"
  };

  double initDelay = 0.5;
  // From Show to the opened callback.
  double openDelay = 0.1;
  float bannerHeightFraction = 0.07f;
  double interstitialCloseDelay = 3.0;
  double rewardedCountdown = 5.0;
  double appOpenCloseDelay = 2.0;
  std::uint32_t seed = 1;
  std::string rewardType = "coins";
  double rewardAmount = 1.0;
  std::array<Format, 4> formats{};
  std::vector<Creative> creatives;

  const Format& For(AdFormat format) const { return formats[static_cast<std::size_t>(format)]; }

  // Throws ConfigError naming the file and field.
  static AdsConfig Load(const std::filesystem::path& file);
};

}  // namespace inkway
