#pragma once

#include <functional>

#include "platform/ads/AdTypes.h"

namespace inkway {

struct RewardedEvents {
  std::function<void()> onAdLoaded;
  std::function<void(const AdError&)> onAdFailedToLoad;
  std::function<void()> onAdOpening;
  std::function<void(const AdError&)> onAdFailedToShow;
  std::function<void(const AdReward&)> onUserEarnedReward;
  std::function<void()> onAdClosed;
  std::function<void()> onAdImpression;
  std::function<void()> onAdClicked;
  std::function<void(const AdValue&)> onAdPaid;
};

// A rewarded advert. An advert on screen keeps delivering its reward and close callbacks even
// after the game has let go of the object. Callbacks arrive on a worker thread.
class IRewardedAd {
 public:
  virtual ~IRewardedAd() = default;
  virtual void SetEvents(RewardedEvents events) = 0;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
};

}  // namespace inkway
