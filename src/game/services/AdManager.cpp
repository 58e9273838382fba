/*
 * Runs the banner, interstitial, rewarded and app-open adverts and turns their events into pauses,
 * rewards and level changes. Start initialises the SDK, whose completion callback loads the four
 * kinds; later events come back through handlers wrapped by On. For a rewarded advert, the flags
 * hint, Skip, rewardX2 and watchAdsGetCoin say what the reward is for, so they must be set before
 * showRewardVideo. isShowingAd is shared by the different kinds and holds the app-open advert back
 * while another one is up.
 */
#include "game/services/AdManager.h"

#include <algorithm>
#include <charconv>
#include <functional>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/common/GameServices.h"
#include "game/common/IGameFlow.h"
#include "game/common/Registry.h"
#include "game/common/TweenControl.h"
#include "game/services/AnalyticsController.h"
#include "platform/ads/IAdsSdk.h"
#include "platform/analytics/IAnalyticsClient.h"
#include "platform/attribution/IAttributionSdk.h"
#include "platform/clock/DesktopClock.h"
#include "platform/settings/Settings.h"

namespace inkway::game {

namespace {

const char* TrueFalse(bool value) {
  return value ? "True" : "False";
}

// The shortest text that reads back as the same number (0.0015, 3.9), as the log lines show them.
template <class T>
std::string NumberText(T value) {
  char buf[64];
  const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  return std::string(buf, end);
}

// Returns a reference, so the empty fallback has to be static to outlive the call when there are
// no settings.
const std::string& UnitId(const GameServices& services, std::string Settings::*field) {
  static const std::string none;
  return services.settings ? services.settings->*field : none;
}

}  // namespace

template <class... Args>
auto AdManager::On(void (AdManager::*handler)(Args...)) {
  // The callback holds a Ref instead of this, so an SDK event that arrives after the manager is
  // destroyed is dropped instead of reaching a dead object.
  return std::function<void(Args...)>([self = Ref<AdManager>(this), handler](Args... args) {
    if (AdManager* live = self.Get()) (live->*handler)(args...);
  });
}

const GameServices& AdManager::Services() const {
  // Looked up on each call and not cached, so the manager works with whatever services the current
  // registry holds.
  return Registry::Current().services;
}

IGameFlow& AdManager::Flow() const {
  return Services().Flow();
}

bool AdManager::Online() const {
  return Flow().CheckInternetConnection();
}

void AdManager::OnCreated() {
  // The first manager survives scene loads, so a scene that brings its own creates a second one.
  // The newcomer removes itself and returns before it can replace instance.
  if (instance && instance.Get() != this) {
    scene()->DestroyImmediate(gameObject());
    return;
  }
  gameObject()->SetKeepAcrossLoads(true);
  instance = this;
}

void AdManager::Start() {
  InitAds();
  rewardX2 = false;
  watchAdsGetCoin = false;
  Skip = false;
}

void AdManager::OnFocusChanged(bool focused) {
  // Coming back to the game is the moment an app-open advert is offered.
  if (focused) ShowAdIfAvailable();
}

void AdManager::InitAds() {
  const GameServices& services = Services();
  // Attribution is started before the check for the advert SDK, so it runs even when there is no
  // such SDK.
  if (services.attribution) {
    services.attribution->Start(
        {UnitId(services, &Settings::attributionAppToken), AttributionEnvironment::Production});
  }
  if (!services.ads) return;
  // Initialisation finishes at some later point, when the manager may be gone; hence the Ref and
  // the check. Nothing is loaded until this callback runs.
  services.ads->Initialize([self = Ref<AdManager>(this)](const AdInitStatus&) {
    AdManager* live = self.Get();
    if (!live) return;
    Log::Info("Advertising SDK initialized");
    live->CreateAndLoadBanner();
    live->CreateAndLoadRewardedAd();
    live->CreateAndLoadInterstitial();
    live->LoadAd();
  });
}

// Keeps isShowingAd set for a while after an advert closes. Closing one can hand focus back to the
// game, and without the delay OnFocusChanged could put an app-open advert up straight after it.
void AdManager::ReleaseShowingAdAfter(float delay) {
  TweenControl::GetInstance()->DelayCall(transform(), delay,
                                         {this, [this] { isShowingAd = false; }});
}

// ---- Banner

void AdManager::CreateAndLoadBanner() {
  IAdsSdk* sdk = Services().ads;
  if (!sdk) return;
  // An earlier banner is destroyed first, so that two are never held at once.
  if (bannerView) bannerView->Destroy();
  bannerView = sdk->CreateBannerView(UnitId(Services(), &Settings::bannerUnitId),
                                     AdSize::AnchoredAdaptive(ScreenOrientation::Portrait),
                                     AdPosition::Bottom);
  // The events are attached before LoadAd, so a quick result cannot be missed.
  bannerView->SetEvents({On(&AdManager::HandleOnAdLoaded), On(&AdManager::HandleOnAdFailedToLoad),
                         On(&AdManager::HandleOnAdOpened), On(&AdManager::HandleOnAdClosed),
                         On(&AdManager::HandleAdPaidEvent)});
  bannerView->LoadAd(AdRequest{});
  Log::Info("------------------------- Init Banner");
}

void AdManager::HandleOnAdLoaded() {
  Log::Info("HandleAdLoaded event received");
  // The banner covers the bottom 7 % of the screen; the game is drawn above it.
  if (Camera* camera = Camera::main()) camera->rect = {0.0f, 0.07f, 1.0f, 1.0f};
}

void AdManager::HandleOnAdFailedToLoad(const AdError&) {
  Log::Info("HandleFailedToReceiveAd event received with message: ");
}

void AdManager::HandleOnAdOpened() {
  Log::Info("HandleAdOpened event received");
  // An opened banner takes the player into the advert, so the app-open advert is held back until
  // two seconds after HandleOnAdClosed.
  isShowingAd = true;
}

void AdManager::HandleOnAdClosed() {
  Log::Info("HandleAdClosed event received");
  ReleaseShowingAdAfter(2.0f);
}

// ---- Interstitial

void AdManager::CreateAndLoadInterstitial() {
  IAdsSdk* sdk = Services().ads;
  if (!sdk) return;
  // The manager owns one interstitial at a time. After this, RequestInter reloads the same object
  // instead of creating another.
  if (interstitialAd) interstitialAd->Destroy();
  interstitialAd = sdk->CreateInterstitialAd(UnitId(Services(), &Settings::interstitialUnitId));
  InterstitialEvents events;
  events.onAdLoaded = On(&AdManager::HandleInterstitialLoaded);
  events.onAdFailedToLoad = On(&AdManager::HandleInterstitialFailedToLoad);
  events.onAdOpening = On(&AdManager::HandleInterstitialOpened);
  events.onAdClosed = On(&AdManager::HandleInterstitialClosed);
  events.onAdPaid = On(&AdManager::HandleAdPaidEvent);
  interstitialAd->SetEvents(std::move(events));
  interstitialAd->LoadAd(AdRequest{});
  Log::Info("------------------------- request Interstitial");
}

void AdManager::RequestInter() {
  if (interstitialAd) interstitialAd->LoadAd(AdRequest{});
}

// More than a query: when the advert is not ready, it also asks for a load, so a false answer
// usually means one has just been requested. The state is read again afterwards in case the load
// finished at once.
bool AdManager::InterstitialIsLoaded() {
  if (!interstitialAd) return false;
  if (!interstitialAd->IsLoaded()) RequestInter();
  return interstitialAd->IsLoaded();
}

// Does nothing when offline or when no advert is loaded, and leaves the game unpaused in both
// cases. Once shown, the game stays paused until HandleInterstitialClosed lifts it.
void AdManager::showInterstitial() {
  if (!Online()) return;
  if (!InterstitialIsLoaded()) return;
  if (IAnalyticsClient* analytics = Services().analytics) {
    analytics->LogEvent("interstitial_impression");
  }
  interstitialAd->Show();
  Flow().SetPause(true);
}

void AdManager::HandleInterstitialLoaded() {
  // A new serial makes a retry that is still waiting recognise itself as outdated, since there is
  // no longer a failure to recover from.
  ++interstitialLoadSerial;
  interstitialRetryPending = false;
  _interstitialRetryDelay = kFirstInterstitialRetryDelay;
  Log::Info("HandleInterstitialLoaded event received");
}

void AdManager::HandleInterstitialFailedToLoad(const AdError&) {
  // A failing network is not asked again at once: the wait doubles with every failure in a row,
  // up to a limit, and a load that succeeds starts it over. One retry waits at a time; the
  // loaded-checks of the show operations still ask at once.
  if (!interstitialRetryPending) {
    interstitialRetryPending = true;
    // This failure waits for the current delay and the next one is stored doubled: a first delay
    // of d gives waits of d, 2d, 4d and so on until the limit.
    const float wait = _interstitialRetryDelay;
    _interstitialRetryDelay = std::min(wait * 2.0f, kLongestInterstitialRetryDelay);
    // Remembers which load period this retry belongs to, for comparison when the wait is over.
    const std::uint64_t serial = interstitialLoadSerial;
    TweenControl::GetInstance()->DelayCall(transform(), wait,
                                           {this, [this, serial] {
                                              // A load succeeded during the wait, so this retry is
                                              // stale. It leaves interstitialRetryPending alone,
                                              // because a later failure may have set it for a
                                              // retry of its own.
                                              if (serial != interstitialLoadSerial) return;
                                              interstitialRetryPending = false;
                                              RequestInter();
                                            }});
  }
  Log::Info("HandleInterstitialFailedToLoad event received with message: ");
}

void AdManager::HandleInterstitialOpened() {
  isShowingAd = true;
  Log::Info("HandleInterstitialOpened event received");
}

void AdManager::HandleInterstitialClosed() {
  // The game resumes at once below, but isShowingAd stays set for two more seconds.
  ReleaseShowingAdAfter(2.0f);
  Log::Info("Interstitial dismissed");
  IGameFlow& flow = Flow();
  flow.SetPause(false);
  flow.ResetOver1Min();
  // A shown advert is used up, so the next one is requested now and has the time until the next
  // break to load.
  RequestInter();
  Log::Info(std::string("finish : ") + TrueFalse(flow.finish()) +
            "pause : " + TrueFalse(flow.pause()) + "played : " + TrueFalse(flow.played()));
}

// ---- Rewarded

void AdManager::CreateAndLoadRewardedAd() {
  IAdsSdk* sdk = Services().ads;
  if (!sdk) return;
  // The object being replaced may be on screen: it still pays and closes through the handlers.
  rewardedAd = sdk->CreateRewardedAd(UnitId(Services(), &Settings::rewardedUnitId));
  RewardedEvents events;
  events.onAdLoaded = On(&AdManager::HandleRewardedAdLoaded);
  events.onAdOpening = On(&AdManager::HandleRewardedAdOpening);
  events.onAdFailedToShow = On(&AdManager::HandleRewardedAdFailedToShow);
  events.onUserEarnedReward = On(&AdManager::HandleUserEarnedReward);
  events.onAdPaid = On(&AdManager::HandleAdPaidEvent);
  events.onAdClosed = On(&AdManager::HandleRewardedAdClosed);
  rewardedAd->SetEvents(std::move(events));
  rewardedAd->LoadAd(AdRequest{});
  Log::Info("------------------------- request Reward");
}

void AdManager::RequestRewardVideo() {
  if (rewardedAd) rewardedAd->LoadAd(AdRequest{});
}

// Like InterstitialIsLoaded, this requests a load when the advert is not ready. Use RewardedReady
// to ask without that effect.
bool AdManager::VideoRewardIsLoaded() {
  if (!rewardedAd) return false;
  if (!rewardedAd->IsLoaded()) RequestRewardVideo();
  return rewardedAd->IsLoaded();
}

// The rewarded check, and the load it may request, is reached only when the interstitial is ready.
bool AdManager::AdsLoaded() {
  return InterstitialIsLoaded() && VideoRewardIsLoaded();
}

// A plain query with no load request, so it can be called often, for example to decide whether a
// button should be offered.
bool AdManager::RewardedReady() const {
  return rewardedAd && rewardedAd->IsLoaded();
}

void AdManager::ClearRewardFlags() {
  hint = false;
  Skip = false;
  rewardX2 = false;
  watchAdsGetCoin = false;
}

void AdManager::showRewardVideo() {
  // A flag set for an advert that never shows must not be paid by a later, unrelated one.
  if (!Online() || !VideoRewardIsLoaded()) {
    ClearRewardFlags();
    return;
  }
  // From here the flags stay set and the game stays paused until one of the rewarded handlers
  // reports the outcome.
  rewardedAd->Show();
  Flow().SetPause(true);
  if (AnalyticsController* analytics = AnalyticsController::instance.Get()) {
    analytics->LogClickReward();
  }
}

void AdManager::HandleRewardedAdLoaded() {
  Log::Info("HandleRewardedAdLoaded event received");
}

void AdManager::HandleRewardedAdFailedToLoad(const AdError& error) {
  Log::Info("HandleRewardedAdFailedToLoad event received with message: " + error.message);
}

void AdManager::HandleRewardedAdOpening() {
  isShowingAd = true;
  // The replacement starts loading while this advert is still playing. The old one's events still
  // arrive, since its handlers point to this manager and not to the advert object.
  CreateAndLoadRewardedAd();
  Log::Info("HandleRewardedAdOpening event received");
}

// No reward and no close can be counted on after this, so the pause is lifted and the flags are
// dropped here.
void AdManager::HandleRewardedAdFailedToShow(const AdError& error) {
  Log::Info("HandleRewardedAdFailedToShow event received with message: " + error.message);
  Flow().SetPause(false);
  ClearRewardFlags();
}

// Pays out according to the flags and relies on the reward arriving before the close, since
// HandleRewardedAdClosed clears all four. Skip and rewardX2 are left set here because the close
// still reads them; the other two are cleared as they are paid.
void AdManager::HandleUserEarnedReward(const AdReward&) {
  IGameFlow& flow = Flow();
  flow.ActiveContinue(true);
  if (Skip) {
    // The index is advanced first, so NextLevel runs with the new level already set.
    flow.SetIndexLevel(flow.indexLevel() + 1);
    flow.NextLevel(true);
    if (AnalyticsController* analytics = AnalyticsController::instance.Get()) {
      analytics->LogReward(true);
    }
  }
  if (rewardX2) flow.GetCoinX2Reward();
  if (watchAdsGetCoin) {
    watchAdsGetCoin = false;
    flow.GetCoinWatchAds();
  }
  if (hint) {
    hint = false;
    flow.ShowHint();
    if (AnalyticsController* analytics = AnalyticsController::instance.Get()) {
      analytics->LogRewardHint();
    }
  }
  Log::Info("Rewarded ad received reward");
}

// Runs after both finished and abandoned adverts, so it brings the flags and the pause back to
// their resting state whatever happened before.
void AdManager::HandleRewardedAdClosed() {
  ReleaseShowingAdAfter(2.0f);
  IGameFlow& flow = Flow();
  flow.SetCountDowning(true);
  flow.ResetOver1Min();
  if (Skip) {
    Skip = false;
    flow.SetPause(false);
  }
  if (rewardX2) {
    rewardX2 = false;
    flow.SetPause(false);
    flow.SetWatchX2Reward(true);
  }
  // A free-coins advert closed before its reward must not leave its flag for the next one, and
  // no rewarded close may leave the player unable to draw.
  watchAdsGetCoin = false;
  hint = false;
  // Unconditional, so the game resumes even when none of the flags was set.
  flow.SetPause(false);
  Log::Info("Closed reward");
}

// ---- App-open

void AdManager::LoadAd() {
  IAdsSdk* sdk = Services().ads;
  if (!sdk) return;
  // An app-open advert has no object to attach events to before loading; the finished one arrives
  // in HandleAppOpenLoaded, and its events are attached just before it is shown.
  sdk->LoadAppOpenAd(UnitId(Services(), &Settings::appOpenUnitId), ScreenOrientation::Portrait,
                     AdRequest{}, On(&AdManager::HandleAppOpenLoaded));
}

void AdManager::HandleAppOpenLoaded(const AppOpenLoadResult& result) {
  // A result without an advert counts as a failure even if it has no error, in which case the
  // logged reason is empty. An advert loaded earlier is kept.
  if (result.error || !result.ad) {
    Log::Info("Failed to load the ad. (reason: " + (result.error ? result.error->message : "") +
              ")");
    return;
  }
  ad = result.ad;
  Log::Info("Ads open app : " + ad->ToString());
  const GameServices& services = Services();
  // The load time is what IsAdAvailable measures the age from. HoursSinceLoad must read the same
  // clock, with the same fallback, for the difference to mean anything.
  loadTime = services.clock ? services.clock->UtcNow() : DesktopClock().UtcNow();
}

double AdManager::HoursSinceLoad() const {
  const GameServices& services = Services();
  const DateTime now = services.clock ? services.clock->UtcNow() : DesktopClock().UtcNow();
  // The division is done in double so that parts of an hour count: 5400 seconds give 1.5.
  return static_cast<double>(now.ToSeconds() - loadTime.ToSeconds()) / 3600.0;
}

bool AdManager::IsAdAvailable() {
  Log::Info("TotalHours : " + NumberText(HoursSinceLoad()));
  if (!ad) return false;
  // An advert is offered for less than four hours after loading; at exactly 4.0 it no longer
  // counts as available.
  return HoursSinceLoad() < 4.0;
}

// Shows the advert only when the game is online, a fresh advert is held and no other advert is up.
// Otherwise it returns quietly, and the next return of focus tries again.
void AdManager::ShowAdIfAvailable() {
  if (!Online()) return;
  if (!IsAdAvailable()) return;
  if (isShowingAd) return;
  AppOpenEvents events;
  events.onAdDidDismissFullScreenContent = On(&AdManager::HandleAdDidDismissFullScreenContent);
  events.onAdFailedToPresentFullScreenContent =
      On(&AdManager::HandleAdFailedToPresentFullScreenContent);
  events.onAdDidPresentFullScreenContent = On(&AdManager::HandleAdDidPresentFullScreenContent);
  events.onAdDidRecordImpression = On(&AdManager::HandleAdDidRecordImpression);
  events.onAdPaid = On(&AdManager::HandlePaidEvent);
  ad->SetEvents(std::move(events));
  ad->Show();
}

void AdManager::HandleAdDidDismissFullScreenContent() {
  Log::Info("Closed app open ad");
  // An app-open advert is shown once, so it is dropped and a new one requested. The flag can be
  // cleared without a delay, because with no advert held IsAdAvailable answers false until the
  // next load finishes.
  ad.reset();
  isShowingAd = false;
  LoadAd();
}

void AdManager::HandleAdFailedToPresentFullScreenContent(const AdError& error) {
  Log::Info("Failed to present the ad (reason: " + error.message + ")");
  // An advert that could not be presented is not tried again; a fresh one takes its place.
  ad.reset();
  LoadAd();
}

void AdManager::HandleAdDidPresentFullScreenContent() {
  Log::Info("Displayed app open ad");
  isShowingAd = true;
}

void AdManager::HandleAdDidRecordImpression() {
  Log::Info("Recorded ad impression");
}

void AdManager::HandlePaidEvent(const AdValue& value) {
  Log::Info("Received paid event. (currency: " + value.currencyCode +
            ", value: " + std::to_string(value.valueMicros));
}

// ---- Loading everything once per connected period

void AdManager::RequestLoadAll() {
  if (adsLoaded()) return;
  if (!InterstitialIsLoaded()) RequestInter();
  if (!VideoRewardIsLoaded()) RequestRewardVideo();
  Flow().SetPause(false);
  // No advert opens here. The flag is raised for one second to keep an app-open advert from
  // appearing right after the loads are requested.
  isShowingAd = true;
  _adsLoaded = true;
  ReleaseShowingAdAfter(1.0f);
}

// ---- Revenue

void AdManager::HandleAdPaidEvent(const AdValue& value) {
  Log::Info("-------------------------------------------------- revenue");
  AdRevenue record(AdRevenue::kSourceAdvertisingSdk);
  // Reported the way it always has been: worked out in 32-bit floats, then widened.
  const float revenue = static_cast<float>(value.valueMicros) / 1000000.0f;
  record.SetRevenue(static_cast<double>(revenue), value.currencyCode);
  if (IAttributionSdk* attribution = Services().attribution) attribution->TrackAdRevenue(record);
  // Prints the float, not the widened double, because the double would show the float's rounding
  // as a long tail of digits.
  Log::Info("-------------------------------------------------- revenue : " + NumberText(revenue));
}

}  // namespace inkway::game
