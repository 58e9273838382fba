#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdTypes.h"
#include "platform/ads/IAppOpenAd.h"
#include "platform/ads/IBannerView.h"
#include "platform/ads/IInterstitialAd.h"
#include "platform/ads/IRewardedAd.h"

namespace inkway {

// Exactly one of the two is set.
struct AppOpenLoadResult {
  std::shared_ptr<IAppOpenAd> ad;
  std::optional<AdError> error;
};

// The advertising SDK. Every callback may arrive on any thread; game code puts
// MainThreadAdsSdk in front so that it only ever sees them on the main thread.
class IAdsSdk {
 public:
  virtual ~IAdsSdk() = default;

  virtual void Initialize(std::function<void(const AdInitStatus&)> onComplete) = 0;

  virtual std::shared_ptr<IBannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                        AdPosition position) = 0;
  virtual std::shared_ptr<IInterstitialAd> CreateInterstitialAd(const std::string& unitId) = 0;
  virtual std::shared_ptr<IRewardedAd> CreateRewardedAd(const std::string& unitId) = 0;

  virtual void LoadAppOpenAd(const std::string& unitId, ScreenOrientation orientation,
                             const AdRequest& request,
                             std::function<void(const AppOpenLoadResult&)> onLoaded) = 0;
};

}  // namespace inkway
