/*
 * Adapts the advert interfaces to one shared LocalAdsCore, which does the actual work. Each
 * created advert is a LocalAdObject joining that core to a slot of the wanted format. App-open
 * adverts differ: the core loads first, and an object is made only once a slot arrives.
 */
#include "platform/ads/LocalAdsSdk.h"

#include "platform/ads/LocalAdObject.h"

namespace inkway {

LocalAdsSdk::LocalAdsSdk(ServiceScheduler& scheduler, AdsConfig config, bool scripted)
    : core(std::make_shared<LocalAdsCore>(scheduler, std::move(config), scripted)) {}

void LocalAdsSdk::Initialize(std::function<void(const AdInitStatus&)> onComplete) {
  core->Initialize([onComplete = std::move(onComplete)] {
    // The status is default-built, since the core's completion carries no data.
    if (onComplete) onComplete(AdInitStatus{});
  });
}

std::shared_ptr<IBannerView> LocalAdsSdk::CreateBannerView(const std::string& unitId, AdSize,
                                                           AdPosition) {
  // Drawn as the full-width strip along the bottom whatever was asked: the only layout the
  // game uses.
  return std::make_shared<LocalAdObject>(core, core->CreateSlot(AdFormat::Banner, unitId));
}

std::shared_ptr<IInterstitialAd> LocalAdsSdk::CreateInterstitialAd(const std::string& unitId) {
  return std::make_shared<LocalAdObject>(core, core->CreateSlot(AdFormat::Interstitial, unitId));
}

std::shared_ptr<IRewardedAd> LocalAdsSdk::CreateRewardedAd(const std::string& unitId) {
  return std::make_shared<LocalAdObject>(core, core->CreateSlot(AdFormat::Rewarded, unitId));
}

void LocalAdsSdk::LoadAppOpenAd(const std::string& unitId, ScreenOrientation, const AdRequest&,
                                std::function<void(const AppOpenLoadResult&)> onLoaded) {
  // The callback holds the core weakly, so it does not by itself keep the core alive.
  core->LoadAppOpen(
      unitId, [weak = std::weak_ptr<LocalAdsCore>(core), onLoaded = std::move(onLoaded)](
                  std::shared_ptr<LocalAdSlot> slot, const std::string& error) {
        if (!onLoaded) return;
        AppOpenLoadResult result;
        const auto c = weak.lock();
        // An advert needs both a slot and a living core. With a slot but no core the error may be
        // empty, and the shutdown text fills in.
        if (slot && c) {
          result.ad = std::make_shared<LocalAdObject>(c, std::move(slot));
        } else {
          result.error = AdError{error.empty() ? "The advertising SDK has shut down." : error};
        }
        onLoaded(result);
      });
}

}  // namespace inkway
