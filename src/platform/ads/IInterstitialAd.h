#pragma once

#include <functional>

#include "platform/ads/AdTypes.h"

namespace inkway {

struct InterstitialEvents {
  std::function<void()> onAdLoaded;
  std::function<void(const AdError&)> onAdFailedToLoad;
  std::function<void()> onAdOpening;
  std::function<void()> onAdClosed;
  std::function<void(const AdError&)> onAdFailedToShow;
  std::function<void()> onAdImpression;
  std::function<void()> onAdClicked;
  std::function<void(const AdValue&)> onAdPaid;
};

// One interstitial slot, loaded again after every show. Callbacks arrive on a worker thread.
class IInterstitialAd {
 public:
  virtual ~IInterstitialAd() = default;
  virtual void SetEvents(InterstitialEvents events) = 0;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
};

}  // namespace inkway
