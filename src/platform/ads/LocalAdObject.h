#pragma once

#include <memory>
#include <string>

#include "platform/ads/IAppOpenAd.h"
#include "platform/ads/IBannerView.h"
#include "platform/ads/IInterstitialAd.h"
#include "platform/ads/IRewardedAd.h"
#include "platform/ads/LocalAdSlot.h"
#include "platform/ads/LocalAdsCore.h"

namespace inkway {

// The game's handle on one advert of the local SDK, whatever its format: each format's
// interface is a view on the same slot. Dropping the handle does not stop an advert on screen.
class LocalAdObject final : public IBannerView,
                            public IInterstitialAd,
                            public IRewardedAd,
                            public IAppOpenAd {
 public:
  LocalAdObject(std::shared_ptr<LocalAdsCore> core, std::shared_ptr<LocalAdSlot> slot);

  void SetEvents(BannerEvents events) override;
  void SetEvents(InterstitialEvents events) override;
  void SetEvents(RewardedEvents events) override;
  void SetEvents(AppOpenEvents events) override;
  void LoadAd(const AdRequest& request) override;
  bool IsLoaded() const override;
  void Show() override;
  void Destroy() override;
  std::string ToString() const override;

 private:
  std::shared_ptr<LocalAdsCore> core;
  std::shared_ptr<LocalAdSlot> slot;
};

}  // namespace inkway
