/*
 * Drives the local advertising SDK through test::AdTestRig and checks what its callbacks, recorded
 * events and ScreenState report. The tests request a load, then step game time past the 0.5 s load
 * delay before they show or tap anything. Callbacks arrive on a worker while Advance runs, so
 * plain captured variables are read only after Advance has returned. In scripted mode the Script
 * calls decide when a full-screen advert pays, closes or fails; with scripting off, timers control
 * the reward and the close button.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads_test_rig.h"

namespace inkway {
namespace {

using Events = std::vector<std::string>;

// The outcome is scripted into the SDK before the load; expected is the word the callbacks then
// pass to note.
struct LoadCase {
  AdFormat format;
  AdLoadOutcome outcome;
  std::string expected;
};

class AdLoadTest : public ::testing::TestWithParam<LoadCase> {};

// Every format loads through the same path; the callback must come from a worker, after the
// configured delay, and say what the script decided.
TEST_P(AdLoadTest, LoadOutcomeArrivesOnAWorkerAfterTheDelay) {
  const auto& param = GetParam();
  test::AdTestRig rig;
  rig.sdk.SetLoadOutcome(param.format, param.outcome);
  const auto mainId = std::this_thread::get_id();
  std::atomic<int> workerCalls{0};
  std::atomic<int> mainCalls{0};
  std::string outcome;  // written on the worker, read after Advance returned
  auto note = [&](const std::string& what) {
    (std::this_thread::get_id() == mainId ? mainCalls : workerCalls)++;
    outcome = what;
  };

  // Holds the advert past the end of its case block. A shared_ptr<void> fits all the formats and
  // still destroys the object by its real type.
  std::shared_ptr<void> keep;
  // Replaced for interstitial and rewarded only, the two formats whose IsLoaded is checked below.
  std::function<bool()> isLoaded = [] { return false; };
  switch (param.format) {
    case AdFormat::Banner: {
      auto banner = rig.sdk.CreateBannerView(
          "b", AdSize::AnchoredAdaptive(ScreenOrientation::Portrait), AdPosition::Bottom);
      banner->SetEvents(
          {[&] { note("loaded"); }, [&](const AdError&) { note("failed"); }, {}, {}, {}});
      banner->LoadAd({});
      keep = banner;
      break;
    }
    case AdFormat::Interstitial: {
      auto ad = rig.sdk.CreateInterstitialAd("i");
      InterstitialEvents e;
      e.onAdLoaded = [&] { note("loaded"); };
      e.onAdFailedToLoad = [&](const AdError&) { note("failed"); };
      ad->SetEvents(e);
      ad->LoadAd({});
      isLoaded = [ad] { return ad->IsLoaded(); };
      keep = ad;
      break;
    }
    case AdFormat::Rewarded: {
      auto ad = rig.sdk.CreateRewardedAd("r");
      RewardedEvents e;
      e.onAdLoaded = [&] { note("loaded"); };
      e.onAdFailedToLoad = [&](const AdError&) { note("failed"); };
      ad->SetEvents(e);
      ad->LoadAd({});
      isLoaded = [ad] { return ad->IsLoaded(); };
      keep = ad;
      break;
    }
    // There is no advert object before the load ends, so one callback covers both outcomes: a null
    // r.ad means the load failed.
    case AdFormat::AppOpen:
      rig.sdk.LoadAppOpenAd("a", ScreenOrientation::Portrait, {},
                            [&](const AppOpenLoadResult& r) { note(r.ad ? "loaded" : "failed"); });
      break;
  }

  // Four steps of 0.1 s leave the 0.5 s load delay unfinished; the single step after the check
  // completes it.
  rig.Advance(0.4);
  EXPECT_EQ(workerCalls + mainCalls, 0) << "nothing before the load delay";
  rig.Advance(0.1);
  EXPECT_EQ(workerCalls, 1);
  EXPECT_EQ(mainCalls, 0);
  EXPECT_EQ(outcome, param.expected);
  if (param.format == AdFormat::Interstitial || param.format == AdFormat::Rewarded) {
    EXPECT_EQ(isLoaded(), param.outcome == AdLoadOutcome::Fill);
  }
  const std::string name(AdFormatName(param.format));
  EXPECT_EQ(rig.TakeEvents(),
            (Events{name + ":load",
                    name + (param.outcome == AdLoadOutcome::Fill ? ":loaded" : ":failedToLoad")}));
  // A filled banner appears without a Show call; loading the other formats leaves bannerVisible
  // false.
  EXPECT_EQ(rig.sdk.ScreenState().bannerVisible,
            param.format == AdFormat::Banner && param.outcome == AdLoadOutcome::Fill);
}

// Each of the four formats is paired with both outcomes, which gives eight runs.
INSTANTIATE_TEST_SUITE_P(
    AdFormats, AdLoadTest,
    ::testing::Values(LoadCase{AdFormat::Banner, AdLoadOutcome::Fill, "loaded"},
                      LoadCase{AdFormat::Banner, AdLoadOutcome::Fail, "failed"},
                      LoadCase{AdFormat::Interstitial, AdLoadOutcome::Fill, "loaded"},
                      LoadCase{AdFormat::Interstitial, AdLoadOutcome::Fail, "failed"},
                      LoadCase{AdFormat::Rewarded, AdLoadOutcome::Fill, "loaded"},
                      LoadCase{AdFormat::Rewarded, AdLoadOutcome::Fail, "failed"},
                      LoadCase{AdFormat::AppOpen, AdLoadOutcome::Fill, "loaded"},
                      LoadCase{AdFormat::AppOpen, AdLoadOutcome::Fail, "failed"}));

TEST(AdShowTest, ScriptedRewardedPaysOnlyWhenToldAndOutlivesItsReplacement) {
  test::AdTestRig rig;
  std::vector<std::string> calls;  // worker-only, read between Advances
  auto ad = rig.sdk.CreateRewardedAd("r");
  RewardedEvents e;
  e.onAdOpening = [&] { calls.push_back("opening"); };
  e.onUserEarnedReward = [&](const AdReward& r) { calls.push_back("reward " + r.type); };
  e.onAdClosed = [&] { calls.push_back("closed"); };
  ad->SetEvents(e);
  ad->LoadAd({});
  rig.Advance(0.5);
  ASSERT_TRUE(ad->IsLoaded());
  // Drops the load and loaded events, so the list compared at the end starts with rewarded:show.
  rig.TakeEvents();

  ad->Show();
  EXPECT_FALSE(ad->IsLoaded()) << "a shown advert is used up";
  // Dropping the handle must not end the advert: its reward and close callbacks are still expected
  // further down.
  ad.reset();  // the game replaces its object when one opens
  // Sixty one-second steps are twelve times the rig's 5 s countdown, so a timed reward would have
  // arrived by now.
  rig.Advance(60.0, 1.0);
  EXPECT_EQ(calls, (std::vector<std::string>{"opening"})) << "scripted adverts never pay alone";
  auto screen = rig.sdk.ScreenState();
  EXPECT_TRUE(screen.cardVisible);
  EXPECT_EQ(screen.cardFormat, AdFormat::Rewarded);
  EXPECT_FALSE(screen.closeButtonVisible);

  EXPECT_TRUE(rig.sdk.ScriptReward());
  EXPECT_FALSE(rig.sdk.ScriptReward()) << "paid once";
  EXPECT_TRUE(rig.sdk.ScriptClose());
  EXPECT_FALSE(rig.sdk.ScriptClose()) << "nothing left on screen";
  // Callbacks are delivered during Advance, so calls is complete only after this step.
  rig.Advance(0.1);
  EXPECT_EQ(calls, (std::vector<std::string>{"opening", "reward coins", "closed"}));
  // There is an impression but no rewarded:paid, because in scripted mode a payment waits for
  // ScriptPaid, which is not called here.
  EXPECT_EQ(rig.TakeEvents(), (Events{"rewarded:show", "rewarded:opened", "rewarded:impression",
                                      "rewarded:reward", "rewarded:closed"}));
  EXPECT_FALSE(rig.sdk.ScreenState().cardVisible);
}

TEST(AdShowTest, UnscriptedCardsTimeTheirCloseButtonAndReward) {
  test::AdTestRig rig(/*scripted=*/false);
  auto inter = rig.sdk.CreateInterstitialAd("i");
  auto rewarded = rig.sdk.CreateRewardedAd("r");
  std::atomic<int> rewards{0};
  std::vector<std::int64_t> paid;
  InterstitialEvents ie;
  ie.onAdPaid = [&](const AdValue& v) { paid.push_back(v.valueMicros); };
  inter->SetEvents(ie);
  RewardedEvents re;
  re.onUserEarnedReward = [&](const AdReward&) { ++rewards; };
  rewarded->SetEvents(re);
  inter->LoadAd({});
  rewarded->LoadAd({});
  rig.Advance(0.5);

  inter->Show();
  rig.Advance(1.0);
  auto screen = rig.sdk.ScreenState();
  EXPECT_TRUE(screen.cardVisible);
  EXPECT_FALSE(screen.closeButtonVisible);
  // The 3 s close delay counts from Show: 3.0 - 1.0 leaves 2.0, and the 0.1 s opening delay is not
  // added on top.
  EXPECT_NEAR(screen.closeButtonIn, 2.0, 1e-6);
  EXPECT_EQ(paid, std::vector<std::int64_t>{1500}) << "the impression is paid";
  EXPECT_FALSE(rig.sdk.TapClose()) << "no close button yet";
  // The refused call does not use the advert up: the Show after the interstitial has closed works
  // without a new load.
  rewarded->Show();  // a second full-screen advert is refused while one is up
  // Two more seconds bring the total to 3.0, which is when the close button appears.
  rig.Advance(2.0);
  EXPECT_TRUE(rig.sdk.TapClose());
  rig.Advance(0.1);

  rewarded->Show();
  rig.Advance(4.0);
  screen = rig.sdk.ScreenState();
  // Four of the 5 seconds have passed, so 1.0 is left, and the card cannot be closed until the
  // countdown ends.
  EXPECT_NEAR(screen.rewardCountdown, 1.0, 1e-6);
  EXPECT_FALSE(rig.sdk.TapClose());
  rig.Advance(1.0);
  screen = rig.sdk.ScreenState();
  EXPECT_TRUE(screen.rewardPaid);
  EXPECT_TRUE(screen.closeButtonVisible);
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(rig.sdk.TapClose());

  const auto events = rig.TakeEvents();
  // This event comes from the Show made while the interstitial was still up.
  EXPECT_NE(std::find(events.begin(), events.end(), "rewarded:failedToShow"), events.end());
}

TEST(AdShowTest, FailToShowBeforeOpeningNeverReportsOpened) {
  test::AdTestRig rig;
  auto ad = rig.sdk.CreateInterstitialAd("i");
  std::string failure;
  bool opened = false;
  InterstitialEvents e;
  e.onAdOpening = [&] { opened = true; };
  e.onAdFailedToShow = [&](const AdError& err) { failure = err.message; };
  ad->SetEvents(e);
  ad->LoadAd({});
  rig.Advance(0.5);
  ad->Show();
  // Called before any Advance, so the 0.1 s opening delay has not run out and the failure gets in
  // ahead of onAdOpening.
  EXPECT_TRUE(rig.sdk.ScriptFailToShow("Internal error"));
  // Ten times the opening delay, so an opening that was still pending would be noticed.
  rig.Advance(1.0);
  EXPECT_FALSE(opened);
  EXPECT_EQ(failure, "Internal error");
  EXPECT_FALSE(rig.sdk.ScriptFailToShow("again")) << "nothing on screen";
}

TEST(AdShowTest, AppOpenShowsOnceAndScriptedPaidReachesIt) {
  test::AdTestRig rig;
  std::shared_ptr<IAppOpenAd> appOpen;
  rig.sdk.LoadAppOpenAd("a", ScreenOrientation::Portrait, {},
                        [&](const AppOpenLoadResult& r) { appOpen = r.ad; });
  rig.Advance(0.5);
  ASSERT_TRUE(appOpen);
  std::vector<std::string> calls;
  AppOpenEvents e;
  e.onAdDidPresentFullScreenContent = [&] { calls.push_back("presented"); };
  e.onAdDidDismissFullScreenContent = [&] { calls.push_back("dismissed"); };
  e.onAdFailedToPresentFullScreenContent = [&](const AdError&) { calls.push_back("failed"); };
  e.onAdPaid = [&](const AdValue& v) {
    calls.push_back("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode);
  };
  appOpen->SetEvents(e);
  appOpen->Show();
  rig.Advance(0.1);
  // 2500 EUR differs from the rig's 1500 USD, so the values that arrive must come from this call.
  EXPECT_TRUE(rig.sdk.ScriptPaid(AdFormat::AppOpen, 2500, "EUR"));
  EXPECT_TRUE(rig.sdk.ScriptClose());
  rig.Advance(0.1);
  // The first Show used the advert up, so this one ends in the failed callback and adds
  // appOpen:failedToShow.
  appOpen->Show();
  rig.Advance(0.1);
  EXPECT_EQ(calls, (std::vector<std::string>{"presented", "paid 2500 EUR", "dismissed", "failed"}));
  EXPECT_EQ(rig.TakeEvents(), (Events{"appOpen:load", "appOpen:loaded", "appOpen:show",
                                      "appOpen:opened", "appOpen:impression", "appOpen:paid",
                                      "appOpen:closed", "appOpen:show", "appOpen:failedToShow"}));
}

TEST(AdShowTest, BannerTapOpensItsContentAndDestroyHidesIt) {
  test::AdTestRig rig;
  auto banner = rig.sdk.CreateBannerView("b", AdSize::AnchoredAdaptive(ScreenOrientation::Portrait),
                                         AdPosition::Bottom);
  std::vector<std::string> calls;
  // Callbacks are given by position, starting with loaded, failed, opening and closed; an empty {}
  // leaves that slot without a callback.
  banner->SetEvents({[&] { calls.push_back("loaded"); },
                     {},
                     [&] { calls.push_back("opening"); },
                     [&] { calls.push_back("closed"); },
                     {}});
  banner->LoadAd({});
  rig.Advance(0.5);
  EXPECT_TRUE(rig.sdk.TapBanner());
  rig.Advance(0.1);
  // Content opened from a banner can be closed after 0.1 s, without the wait that an unscripted
  // full-screen advert imposes.
  EXPECT_TRUE(rig.sdk.TapClose());
  rig.Advance(0.1);
  EXPECT_EQ(calls, (std::vector<std::string>{"loaded", "opening", "closed"}));
  const auto screen = rig.sdk.ScreenState();
  // Closing the content leaves the banner itself on screen.
  EXPECT_TRUE(screen.bannerVisible);
  EXPECT_FLOAT_EQ(screen.bannerHeightFraction, 0.07f);
  banner->Destroy();
  // Destroy takes effect at once, with no Advance in between.
  EXPECT_FALSE(rig.sdk.ScreenState().bannerVisible);
}

}  // namespace
}  // namespace inkway
