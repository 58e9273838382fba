#pragma once

#include <string>

#include "platform/ads/AdFormat.h"

namespace inkway {

// What the local advertising SDK has on screen, for the renderer to draw. A snapshot: take a
// fresh one each frame.
struct AdScreenState {
  // The banner strip across the bottom of the screen.
  bool bannerVisible = false;
  float bannerHeightFraction = 0.07f;

  // The full-screen card (interstitial, rewarded, app-open, or the banner's opened content).
  bool cardVisible = false;
  AdFormat cardFormat = AdFormat::Interstitial;
  bool closeButtonVisible = false;
  // Seconds until the close button appears; 0 once it shows.
  double closeButtonIn = 0.0;
  // Rewarded: seconds left before the reward is paid.
  double rewardCountdown = 0.0;
  bool rewardPaid = false;

  // What the advert advertises (also used by the banner).
  std::string headline;
  std::string body;
  std::string color;  // "#RRGGBB"
};

}  // namespace inkway
