#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/common/Registry.h"
#include "platform/clock/DateTime.h"

namespace inkway {
class IBannerView;
class IInterstitialAd;
class IRewardedAd;
class IAppOpenAd;
struct AdError;
struct AdValue;
struct AdReward;
struct AppOpenLoadResult;
}  // namespace inkway

namespace inkway::game {

class IGameFlow;
struct GameServices;

// Runs every advert of the game: the banner, interstitials between levels and on reset,
// rewarded adverts that pay out game actions, and the app-open advert on regaining focus. Also
// starts the attribution service and reports the revenue of paid impressions to it.
//
// Every SDK callback arrives through the main-thread adapter, so each handler runs on the main
// thread and may touch the game freely.
class AdManager : public Component {
 public:
  const char* TypeName() const override { return "AdManager"; }

  bool forreward = false;
  bool IsPortrait = false;
  bool IsMenuLoaded = false;
  bool watchAdsGetCoin = false;
  bool Skip = false;
  bool rewardX2 = false;
  // Set before a rewarded advert that unlocks the level's hint.
  bool hint = false;
  std::int32_t count = 0;
  static inline RegistrySlot<AdManager> instance;
  bool IconLoaded = false;
  std::int32_t timeColdDownAds = 0;
  std::int32_t timeCountAds = 0;
  std::int32_t adscount = 0;
  std::int32_t countClickReplay = 0;
  std::shared_ptr<IBannerView> bannerView;
  std::shared_ptr<IInterstitialAd> interstitialAd;
  std::shared_ptr<IRewardedAd> rewardedAd;

 private:
  bool _adsLoaded = false;

 public:
  std::shared_ptr<IAppOpenAd> ad;
  bool isShowingAd = false;
  DateTime loadTime;

  virtual bool adsLoaded() const { return _adsLoaded; }
  virtual void SetAdsLoaded(bool value) { _adsLoaded = value; }

  void OnCreated() override;
  void Start() override;
  void OnFocusChanged(bool focused) override;

  void RequestLoadAll();
  void showInterstitial();
  void showRewardVideo();
  bool InterstitialIsLoaded();
  bool VideoRewardIsLoaded();
  // Whether a rewarded advert is loaded, without asking for one.
  bool RewardedReady() const;
  bool AdsLoaded();
  void LoadAd();
  void ShowAdIfAvailable();
  bool IsAdAvailable();
  void CreateAndLoadInterstitial();
  void CreateAndLoadRewardedAd();

  // The wait before the next retry of a failed interstitial load, in seconds.
  float interstitialRetryDelay() const { return _interstitialRetryDelay; }
  static constexpr float kFirstInterstitialRetryDelay = 2.0f;
  static constexpr float kLongestInterstitialRetryDelay = 64.0f;

 private:
  void CreateAndLoadBanner();
  void RequestInter();
  void RequestRewardVideo();
  void InitAds();

  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const AdError& error);
  void HandleOnAdOpened();
  void HandleOnAdClosed();

  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const AdError& error);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();

  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const AdError& error);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const AdError& error);
  void HandleUserEarnedReward(const AdReward& reward);
  void HandleRewardedAdClosed();

  void HandleAppOpenLoaded(const AppOpenLoadResult& result);
  void HandleAdDidDismissFullScreenContent();
  void HandleAdFailedToPresentFullScreenContent(const AdError& error);
  void HandleAdDidPresentFullScreenContent();
  void HandleAdDidRecordImpression();
  void HandlePaidEvent(const AdValue& value);

  void HandleAdPaidEvent(const AdValue& value);

  // A handler as an SDK callback that finds this component again when it runs and does nothing
  // once the component is gone.
  template <class... Args>
  auto On(void (AdManager::*handler)(Args...));
  void ClearRewardFlags();
  bool Online() const;
  // isShowingAd false after `delay` seconds of game time.
  void ReleaseShowingAdAfter(float delay);
  double HoursSinceLoad() const;
  const GameServices& Services() const;
  IGameFlow& Flow() const;

  float _interstitialRetryDelay = kFirstInterstitialRetryDelay;
  bool interstitialRetryPending = false;
  // Bumped by every successful interstitial load, so a retry scheduled before it stands down.
  std::uint64_t interstitialLoadSerial = 0;
};

}  // namespace inkway::game
