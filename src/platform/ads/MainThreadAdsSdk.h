#pragma once

#include <memory>
#include <string>

#include "platform/ads/IAdsSdk.h"
#include "platform/async/IMainThreadPoster.h"

namespace inkway {

// Sits in front of the advertising SDK so that game code only ever runs on the main thread:
// every callback (initialisation, app-open load, every advert event) is posted to the
// main-thread dispatcher instead of being run where the SDK raised it. Calls into the SDK
// pass straight through. The SDK and the poster must outlive this adapter and its objects.
class MainThreadAdsSdk final : public IAdsSdk {
 public:
  MainThreadAdsSdk(IAdsSdk& inner, IMainThreadPoster& poster);

  void Initialize(std::function<void(const AdInitStatus&)> onComplete) override;
  std::shared_ptr<IBannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                AdPosition position) override;
  std::shared_ptr<IInterstitialAd> CreateInterstitialAd(const std::string& unitId) override;
  std::shared_ptr<IRewardedAd> CreateRewardedAd(const std::string& unitId) override;
  void LoadAppOpenAd(const std::string& unitId, ScreenOrientation orientation,
                     const AdRequest& request,
                     std::function<void(const AppOpenLoadResult&)> onLoaded) override;

 private:
  IAdsSdk& inner;
  IMainThreadPoster& poster;
};

}  // namespace inkway
