/*
 * Wraps an advertising SDK and the adverts it creates so that callbacks are reposted to the main
 * thread, while calls go directly to the inner object on the caller's thread. OnMain does the
 * reposting: SetEvents passes each callback through it before handing the set to the inner advert,
 * and Initialize does the same for its completion. LoadAppOpenAd posts by hand, because the advert
 * inside its result must be wrapped first.
 */
#include "platform/ads/MainThreadAdsSdk.h"

#include <functional>
#include <utility>

namespace inkway {

namespace {

// fn, but run on the main thread with a copy of the arguments it was raised with.
template <typename... Args>
std::function<void(Args...)> OnMain(IMainThreadPoster& poster, std::function<void(Args...)> fn) {
  // An empty callback stays empty, so the inner object sees it as unset and no empty function is
  // posted.
  if (!fn) return {};
  return [&poster, fn = std::move(fn)](Args... args) {
    // The arguments are stored by value because the call runs after the raiser may have returned:
    // a const AdInitStatus& is kept as an AdInitStatus. fn is copied rather than moved, since the
    // same event can be raised again.
    poster.Post([fn, ... copies = std::decay_t<Args>(args)] { fn(copies...); });
  };
}

class MainThreadBanner final : public IBannerView {
 public:
  MainThreadBanner(std::shared_ptr<IBannerView> ad, IMainThreadPoster& p)
      : inner(std::move(ad)), poster(p) {}
  void SetEvents(BannerEvents e) override {
    // The wrappers are matched by position, so their order must stay in step with BannerEvents.
    inner->SetEvents(
        {OnMain(poster, std::move(e.onAdLoaded)), OnMain(poster, std::move(e.onAdFailedToLoad)),
         OnMain(poster, std::move(e.onAdOpening)), OnMain(poster, std::move(e.onAdClosed)),
         OnMain(poster, std::move(e.onAdPaid))});
  }
  void LoadAd(const AdRequest& request) override { inner->LoadAd(request); }
  // Callbacks already posted are not withdrawn, so one may still run after this returns.
  void Destroy() override { inner->Destroy(); }

 private:
  std::shared_ptr<IBannerView> inner;
  IMainThreadPoster& poster;
};

class MainThreadInterstitial final : public IInterstitialAd {
 public:
  MainThreadInterstitial(std::shared_ptr<IInterstitialAd> ad, IMainThreadPoster& p)
      : inner(std::move(ad)), poster(p) {}
  void SetEvents(InterstitialEvents e) override {
    inner->SetEvents(
        {OnMain(poster, std::move(e.onAdLoaded)), OnMain(poster, std::move(e.onAdFailedToLoad)),
         OnMain(poster, std::move(e.onAdOpening)), OnMain(poster, std::move(e.onAdClosed)),
         OnMain(poster, std::move(e.onAdFailedToShow)), OnMain(poster, std::move(e.onAdImpression)),
         OnMain(poster, std::move(e.onAdClicked)), OnMain(poster, std::move(e.onAdPaid))});
  }
  void LoadAd(const AdRequest& request) override { inner->LoadAd(request); }
  // Asks the inner advert directly, so the answer does not wait for a posted onAdLoaded to run.
  bool IsLoaded() const override { return inner->IsLoaded(); }
  void Show() override { inner->Show(); }
  void Destroy() override { inner->Destroy(); }

 private:
  std::shared_ptr<IInterstitialAd> inner;
  IMainThreadPoster& poster;
};

class MainThreadRewarded final : public IRewardedAd {
 public:
  MainThreadRewarded(std::shared_ptr<IRewardedAd> ad, IMainThreadPoster& p)
      : inner(std::move(ad)), poster(p) {}
  void SetEvents(RewardedEvents e) override {
    // Positional as well, and in a different order from the interstitial: here onAdFailedToShow
    // and onUserEarnedReward come before onAdClosed.
    inner->SetEvents(
        {OnMain(poster, std::move(e.onAdLoaded)), OnMain(poster, std::move(e.onAdFailedToLoad)),
         OnMain(poster, std::move(e.onAdOpening)), OnMain(poster, std::move(e.onAdFailedToShow)),
         OnMain(poster, std::move(e.onUserEarnedReward)), OnMain(poster, std::move(e.onAdClosed)),
         OnMain(poster, std::move(e.onAdImpression)), OnMain(poster, std::move(e.onAdClicked)),
         OnMain(poster, std::move(e.onAdPaid))});
  }
  void LoadAd(const AdRequest& request) override { inner->LoadAd(request); }
  bool IsLoaded() const override { return inner->IsLoaded(); }
  void Show() override { inner->Show(); }
  void Destroy() override { inner->Destroy(); }

 private:
  std::shared_ptr<IRewardedAd> inner;
  IMainThreadPoster& poster;
};

// Has no LoadAd, as an app-open advert is only handed out by LoadAppOpenAd once it has loaded.
class MainThreadAppOpen final : public IAppOpenAd {
 public:
  MainThreadAppOpen(std::shared_ptr<IAppOpenAd> ad, IMainThreadPoster& p)
      : inner(std::move(ad)), poster(p) {}
  void SetEvents(AppOpenEvents e) override {
    // Dismissal comes first here and presentation third; the order is positional again.
    inner->SetEvents({OnMain(poster, std::move(e.onAdDidDismissFullScreenContent)),
                      OnMain(poster, std::move(e.onAdFailedToPresentFullScreenContent)),
                      OnMain(poster, std::move(e.onAdDidPresentFullScreenContent)),
                      OnMain(poster, std::move(e.onAdDidRecordImpression)),
                      OnMain(poster, std::move(e.onAdClicked)),
                      OnMain(poster, std::move(e.onAdPaid))});
  }
  void Show() override { inner->Show(); }
  void Destroy() override { inner->Destroy(); }
  std::string ToString() const override { return inner->ToString(); }

 private:
  std::shared_ptr<IAppOpenAd> inner;
  IMainThreadPoster& poster;
};

}  // namespace

MainThreadAdsSdk::MainThreadAdsSdk(IAdsSdk& sdk, IMainThreadPoster& mainPoster)
    : inner(sdk), poster(mainPoster) {}

void MainThreadAdsSdk::Initialize(std::function<void(const AdInitStatus&)> onComplete) {
  inner.Initialize(OnMain(poster, std::move(onComplete)));
}

std::shared_ptr<IBannerView> MainThreadAdsSdk::CreateBannerView(const std::string& unitId,
                                                                AdSize size, AdPosition position) {
  return std::make_shared<MainThreadBanner>(inner.CreateBannerView(unitId, size, position), poster);
}

std::shared_ptr<IInterstitialAd> MainThreadAdsSdk::CreateInterstitialAd(const std::string& unitId) {
  return std::make_shared<MainThreadInterstitial>(inner.CreateInterstitialAd(unitId), poster);
}

std::shared_ptr<IRewardedAd> MainThreadAdsSdk::CreateRewardedAd(const std::string& unitId) {
  return std::make_shared<MainThreadRewarded>(inner.CreateRewardedAd(unitId), poster);
}

void MainThreadAdsSdk::LoadAppOpenAd(const std::string& unitId, ScreenOrientation orientation,
                                     const AdRequest& request,
                                     std::function<void(const AppOpenLoadResult&)> onLoaded) {
  // The poster's address is captured instead of this, so the callback does not depend on the
  // adapter still existing when the load finishes.
  auto* mainPoster = &poster;
  inner.LoadAppOpenAd(unitId, orientation, request,
                      [mainPoster, onLoaded = std::move(onLoaded)](const AppOpenLoadResult& raw) {
                        if (!onLoaded) return;
                        // raw is const and belongs to the raiser, so a copy is changed and posted.
                        // Swapping in the wrapper before posting means that events set on the
                        // advert also reach the main thread.
                        AppOpenLoadResult result = raw;
                        if (result.ad) {
                          result.ad = std::make_shared<MainThreadAppOpen>(result.ad, *mainPoster);
                        }
                        mainPoster->Post([onLoaded, result] { onLoaded(result); });
                      });
}

}  // namespace inkway
