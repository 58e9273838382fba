#pragma once

#include <functional>

#include "platform/ads/AdTypes.h"

namespace inkway {

struct BannerEvents {
  std::function<void()> onAdLoaded;
  std::function<void(const AdError&)> onAdFailedToLoad;
  // The banner's content opened over the game (the player tapped it), and closed again.
  std::function<void()> onAdOpening;
  std::function<void()> onAdClosed;
  std::function<void(const AdValue&)> onAdPaid;
};

// Callbacks arrive on a worker thread of the advertising SDK.
class IBannerView {
 public:
  virtual ~IBannerView() = default;
  // Replaces every callback; callable from any thread.
  virtual void SetEvents(BannerEvents events) = 0;
  virtual void LoadAd(const AdRequest& request) = 0;
  // Hides the banner; no callback follows.
  virtual void Destroy() = 0;
};

}  // namespace inkway
