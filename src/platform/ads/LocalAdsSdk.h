#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ads/AdScreenState.h"
#include "platform/ads/AdsConfig.h"
#include "platform/ads/IAdsSdk.h"
#include "platform/ads/LocalAdsCore.h"
#include "platform/async/ServiceScheduler.h"

namespace inkway {

// The advertising SDK of this build: adverts "fill" after the configured delay with the
// configured fill rate, are drawn by the renderer from ScreenState(), and raise their
// callbacks on the scheduler's worker threads, as a network SDK would.
//
// Scripted mode is for the script runner and tests: adverts never close or pay by themselves,
// and loads fill or fail as SetLoadOutcome says (fill unless told otherwise).
//
// The scheduler must outlive this SDK and every advert object it handed out.
class LocalAdsSdk final : public IAdsSdk {
 public:
  LocalAdsSdk(ServiceScheduler& scheduler, AdsConfig config, bool scripted = false);

  void Initialize(std::function<void(const AdInitStatus&)> onComplete) override;
  std::shared_ptr<IBannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                AdPosition position) override;
  std::shared_ptr<IInterstitialAd> CreateInterstitialAd(const std::string& unitId) override;
  std::shared_ptr<IRewardedAd> CreateRewardedAd(const std::string& unitId) override;
  void LoadAppOpenAd(const std::string& unitId, ScreenOrientation orientation,
                     const AdRequest& request,
                     std::function<void(const AppOpenLoadResult&)> onLoaded) override;

  // For the renderer; callable from any thread.
  AdScreenState ScreenState() const { return core->ScreenState(); }
  // Player input on the drawn adverts; false when there was nothing there to act on (the
  // close button only counts once it shows).
  bool TapClose() { return core->TapClose(); }
  bool TapCard() { return core->TapCard(); }
  bool TapBanner() { return core->TapBanner(); }
  bool FullScreenShowing() const { return core->FullScreenShowing(); }

  // Script control. Each returns false when there is no matching advert on screen (or, for
  // ScriptPaid, no advert of that format at all).
  bool Scripted() const { return core->Scripted(); }
  void SetLoadOutcome(AdFormat format, AdLoadOutcome outcome) {
    core->SetLoadOutcome(format, outcome);
  }
  bool ScriptReward() { return core->ScriptReward(); }
  bool ScriptClose() { return core->ScriptClose(); }
  bool ScriptFailToShow(const std::string& message) { return core->ScriptFailToShow(message); }
  bool ScriptPaid(AdFormat format, std::int64_t micros, const std::string& currency) {
    return core->ScriptPaid(format, micros, currency);
  }

  // Every SDK event by format and name: "load" (each request), "loaded", "failedToLoad",
  // "show", "opened", "closed", "reward", "paid", "failedToShow", "impression", "clicked".
  // An app-open advert's presented is "opened" and its dismissal "closed". Called on the
  // thread raising the event (the caller's for "load" and "show", a worker otherwise), just
  // before the advert's own callback.
  void SetObserver(LocalAdsCore::Observer observer) { core->SetObserver(std::move(observer)); }

 private:
  std::shared_ptr<LocalAdsCore> core;
};

}  // namespace inkway
