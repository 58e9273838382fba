/*
 * Drives the advert component on the rig's scripted local SDK and checks what it asks of the SDK,
 * the game flow, analytics and attribution. A test makes a public call or changes focus, then
 * scripts the advert's reward, close, failure or payment. Frames must run after a scripted event,
 * because it reaches the component through the dispatcher that the rig drains at the start of a
 * frame. Results are read from recordings, and taking one empties it, so an assertion sees what
 * was added since the last take.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/services_rig.h"

using namespace inkway;
using namespace inkway::game;

namespace {

using Lines = std::vector<std::string>;

long Count(const Lines& lines, const std::string& what) {
  return std::count(lines.begin(), lines.end(), what);
}

class AdManagerTest : public ::testing::Test {
 protected:
  // The full-screen advert on screen goes away as the player would make it.
  void Close() {
    // A failed ASSERT returns from this helper, not from the test that called it, so the test
    // would carry on.
    ASSERT_TRUE(rig.localAds.ScriptClose());
    rig.Frames(2);
  }
  test::ServicesRig rig;
};

TEST_F(AdManagerTest, StartsAttributionThenLoadsEveryFormatAndTheBannerLiftsTheView) {
  rig.Boot();
  EXPECT_TRUE(rig.attribution.Started());
  EXPECT_EQ(rig.attribution.Environment(), AttributionEnvironment::Production);
  const Lines ads = rig.Take(rig.adEvents);
  // The requests are compared in order, ahead of any answer; the answers below are merely counted.
  const Lines firstLoads(ads.begin(), ads.begin() + 4);
  EXPECT_EQ(firstLoads,
            (Lines{"banner:load", "rewarded:load", "interstitial:load", "appOpen:load"}));
  for (const char* loaded :
       {"banner:loaded", "rewarded:loaded", "interstitial:loaded", "appOpen:loaded"}) {
    EXPECT_EQ(Count(ads, loaded), 1) << loaded;
  }
  const Lines logs = rig.Take(rig.logs);
  const auto at = std::find(logs.begin(), logs.end(), "Advertising SDK initialized");
  // Stops the test here if the line is missing, since the next check steps forward from this
  // position.
  ASSERT_NE(at, logs.end());
  EXPECT_EQ(Lines(at + 1, at + 4), (Lines{"------------------------- Init Banner",
                                          "------------------------- request Reward",
                                          "------------------------- request Interstitial"}));
  // The view is {0, 0, 1, 1} when no banner loads; a loaded one moves the second value to 0.07 and
  // leaves the rest.
  EXPECT_EQ(Camera::main()->rect, (RectF{0.0f, 0.07f, 1.0f, 1.0f}));
  EXPECT_TRUE(rig.Ads().InterstitialIsLoaded());
  EXPECT_TRUE(rig.Ads().VideoRewardIsLoaded());
  EXPECT_TRUE(rig.Ads().ad != nullptr);
  // The string searched for is the app token the rig puts in the settings, which must not turn up
  // in these log lines.
  for (const auto& line : logs) EXPECT_EQ(line.find("abcdef123456"), std::string::npos) << line;
}

TEST_F(AdManagerTest, AppOpenAdvertShowsOnFocusOnlyWhileYoungerThanFourHours) {
  struct Case {
    int ageSeconds;
    bool shown;
    const char* hoursLine;
  };
  // The limit is exclusive: 14040 s / 3600 = 3.9 hours shows, while 14400 s is exactly 4 hours and
  // already too old.
  for (const Case c : {Case{14040, true, "TotalHours : 3.9"}, Case{14400, false, "TotalHours : 4"},
                       Case{18000, false, "TotalHours : 5"}}) {
    SCOPED_TRACE(c.ageSeconds);
    // A rig per case gives it a fresh SDK and component. Its constructor points the shared
    // registry at its own services and its destructor empties that registry, so the fixture's rig
    // is not used here.
    test::ServicesRig r;
    r.Boot();
    r.Seconds(1);
    r.Take(r.adEvents);
    // Running frames moves the service scheduler but not this clock, so the advert's age is
    // exactly the seconds added here.
    r.clock.Advance(c.ageSeconds);
    r.engine.SetFocus(false);
    r.engine.SetFocus(true);
    r.Seconds(0.5f);
    const Lines ads = r.Take(r.adEvents);
    EXPECT_EQ(Count(ads, "appOpen:show"), c.shown ? 1 : 0);
    EXPECT_EQ(Count(ads, "appOpen:opened"), c.shown ? 1 : 0);
    EXPECT_EQ(Count(ads, "appOpen:load"), 0) << "an old advert is kept, not replaced";
    EXPECT_TRUE(r.Logged(c.hoursLine));
    EXPECT_EQ(r.Ads().isShowingAd, c.shown);
    if (!c.shown) continue;
    EXPECT_TRUE(r.Logged("Displayed app open ad"));
    ASSERT_TRUE(r.localAds.ScriptClose());
    r.Frames(2);
    EXPECT_TRUE(r.Logged("Closed app open ad"));
    EXPECT_FALSE(r.Ads().isShowingAd) << "cleared at once";
    // The close is what triggers the next load; up to then an advert, shown or stale, has caused
    // none.
    EXPECT_EQ(r.Take(r.adEvents), (Lines{"appOpen:closed", "appOpen:load"}));
  }
}

TEST_F(AdManagerTest, FocusSoonAfterAFullScreenAdvertClosesShowsNoAppOpenAdvert) {
  struct Case {
    const char* what;
    float quiet;  // how long after it no app-open advert may show
  };
  // Focus is tried 0.2 s before the quiet time ends and again after it. For 2.0 the tries come 108
  // and 134 frames after the wait begins, either side of 120; for 1.0 they come at 48 and 74,
  // either side of 60.
  for (const Case c : {Case{"interstitial", 2.0f}, Case{"rewarded", 2.0f}, Case{"loadAll", 1.0f}}) {
    SCOPED_TRACE(c.what);
    test::ServicesRig r;
    r.Boot();
    const std::string what = c.what;
    if (what == "loadAll") {
      r.Ads().RequestLoadAll();
    } else {
      what == "interstitial" ? r.Ads().showInterstitial() : r.Ads().showRewardVideo();
      r.Seconds(0.5f);
      ASSERT_TRUE(r.localAds.ScriptClose());
      r.Frames(2);
    }
    r.Seconds(c.quiet - 0.2f);
    r.Take(r.adEvents);
    r.engine.SetFocus(true);
    r.Frames(2);
    EXPECT_EQ(Count(r.Take(r.adEvents), "appOpen:show"), 0);
    r.Seconds(0.4f);
    r.engine.SetFocus(true);
    r.Frames(2);
    EXPECT_EQ(Count(r.Take(r.adEvents), "appOpen:show"), 1);
  }
}

TEST_F(AdManagerTest, InterstitialShowPausesAndItsCloseReleasesRestartsTheCountdownAndReloads) {
  rig.Boot();
  rig.flow.TakeCalls();
  rig.Take(rig.adEvents);
  rig.Ads().showInterstitial();
  EXPECT_EQ(rig.Take(rig.events), Lines{"interstitial_impression"});
  // The pause is requested inside the show call itself, before a frame has run.
  EXPECT_EQ(rig.flow.TakeCalls(), Lines{"SetPause true"});
  rig.Seconds(0.5f);
  EXPECT_TRUE(rig.Ads().isShowingAd);
  rig.Take(rig.logs);
  Close();
  EXPECT_EQ(rig.flow.TakeCalls(), (Lines{"SetPause false", "ResetOver1Min"}));
  const Lines logs = rig.Take(rig.logs);
  // The flags are joined without separators, and the text must match exactly. The show had set
  // pause to true, so reading False here means the pause was released before this line was
  // written.
  EXPECT_EQ(logs, (Lines{"Interstitial dismissed", "finish : Falsepause : Falseplayed : False"}));
  EXPECT_EQ(Count(rig.Take(rig.adEvents), "interstitial:load"), 1);
  // Unlike the app-open advert, the flag outlives the close by about two seconds, the same time
  // for which a focus change shows no app-open advert.
  EXPECT_TRUE(rig.Ads().isShowingAd);
  rig.Seconds(2.1f);
  EXPECT_FALSE(rig.Ads().isShowingAd);
  EXPECT_TRUE(rig.Ads().InterstitialIsLoaded());
}

TEST_F(AdManagerTest, NothingLoadedShowRequestsOnceAndLoadAllTwice) {
  rig.localAds.SetLoadOutcome(AdFormat::Interstitial, AdLoadOutcome::Fail);
  rig.localAds.SetLoadOutcome(AdFormat::Rewarded, AdLoadOutcome::Fail);
  rig.Boot();
  rig.Take(rig.adEvents);
  rig.flow.TakeCalls();

  // No frame runs from here to the end of the test, so the delayed retries of the failed loads
  // cannot add requests to these lists.
  rig.Ads().showInterstitial();
  EXPECT_EQ(rig.Take(rig.adEvents), Lines{"interstitial:load"});
  EXPECT_TRUE(rig.Take(rig.events).empty()) << "no impression event without an advert";
  EXPECT_TRUE(rig.flow.TakeCalls().empty());

  rig.Ads().RequestLoadAll();
  EXPECT_EQ(rig.Take(rig.adEvents),
            (Lines{"interstitial:load", "interstitial:load", "rewarded:load", "rewarded:load"}));
  EXPECT_EQ(rig.flow.TakeCalls(), Lines{"SetPause false"});
  // True although both formats failed to load: the flag records that the requests were made, not
  // that an advert arrived. Until it is reset, another call asks for nothing.
  EXPECT_TRUE(rig.Ads().adsLoaded());
  rig.Ads().RequestLoadAll();
  EXPECT_TRUE(rig.Take(rig.adEvents).empty()) << "once per connected period";
  rig.Ads().SetAdsLoaded(false);
  rig.Ads().RequestLoadAll();
  EXPECT_EQ(Count(rig.Take(rig.adEvents), "interstitial:load"), 2);

  rig.flow.online = false;
  rig.Ads().showInterstitial();
  rig.Ads().showRewardVideo();
  EXPECT_TRUE(rig.Take(rig.adEvents).empty()) << "offline asks for nothing";
}

TEST_F(AdManagerTest, FailedInterstitialLoadsBackOffFromTwoToSixtyFourSecondsUntilOneFills) {
  rig.localAds.SetLoadOutcome(AdFormat::Interstitial, AdLoadOutcome::Fail);
  std::vector<int> loads;
  rig.localAds.SetObserver([&](AdFormat format, const std::string& event) {
    if (format == AdFormat::Interstitial && event == "load") loads.push_back(rig.frame.load());
  });
  // Built without booting, so the 200 seconds below count from the very first frame.
  rig.Build();
  auto gaps = [&] {
    std::vector<float> out;
    // To the half second: the frame a delayed call lands on may be one off.
    for (std::size_t i = 1; i < loads.size(); ++i) {
      // Dividing frames by 30 counts half seconds at 60 frames a second. A gap of 151 frames gives
      // 5.03, rounds to 5 and becomes 2.5 s.
      out.push_back(std::round((loads[i] - loads[i - 1]) / 30.0f) / 2.0f);
    }
    return out;
  };
  // Each retry waits, then its load takes the half second the local SDK needs to answer.
  rig.Seconds(200);
  // The wait doubles from 2 to 64 and then stays there, with 0.5 s of loading added to each. These
  // gaps sum to 193.5 s, so a further 64.5 s gap cannot fit into the 200 s.
  EXPECT_EQ(gaps(), (std::vector<float>{2.5f, 4.5f, 8.5f, 16.5f, 32.5f, 64.5f, 64.5f}));
  EXPECT_EQ(rig.Ads().interstitialRetryDelay(), 64.0f);

  rig.localAds.SetLoadOutcome(AdFormat::Interstitial, AdLoadOutcome::Fill);
  // The last failed load began near 193.5 s, so the next one is due near 258 s. Running on to 270
  // s leaves it time to fill.
  rig.Seconds(70);
  ASSERT_TRUE(rig.Ads().InterstitialIsLoaded());
  EXPECT_EQ(rig.Ads().interstitialRetryDelay(), 2.0f) << "a fill starts the waits over";

  loads.clear();
  rig.localAds.SetLoadOutcome(AdFormat::Interstitial, AdLoadOutcome::Fail);
  rig.Ads().showInterstitial();
  Close();
  rig.Seconds(10);
  // The close starts a load at once and the retries follow 2.5 s and 7 s later. The next would
  // come at 15.5 s, beyond the ten seconds run.
  EXPECT_EQ(gaps(), (std::vector<float>{2.5f, 4.5f}));
}

// The game flow's calls for each rewarded purpose, from the show through the reward to the
// close; every close releases the pause.
TEST_F(AdManagerTest, RewardedAdvertPaysItsPurposeOnceAndItsCloseClearsTheFlagAndThePause) {
  struct Case {
    const char* purpose;
    Lines onReward;
    Lines onClose;
    Lines events;
  };
  const Lines restart = {"SetCountDowning true", "ResetOver1Min"};
  // The flow starts at index 4 and the click event adds one, giving level 5. Skip moves the index
  // to 5 before its completion event, which uses the index unchanged and so names level 5 too. On
  // close, skip releases the pause twice, and x2 sets its watched flag between two releases.
  const std::vector<Case> cases = {
      {"skip",
       {"ActiveContinue true", "SetIndexLevel 5", "NextLevel true"},
       {"SetCountDowning true", "ResetOver1Min", "SetPause false", "SetPause false"},
       {"reward_click_level_5on_click_reward", "reward_complete_level_5"}},
      {"x2",
       {"ActiveContinue true", "GetCoinX2Reward"},
       {"SetCountDowning true", "ResetOver1Min", "SetPause false", "SetWatchX2Reward true",
        "SetPause false"},
       {"reward_click_level_5on_click_reward"}},
      {"coins",
       {"ActiveContinue true", "GetCoinWatchAds"},
       {"SetCountDowning true", "ResetOver1Min", "SetPause false"},
       {"reward_click_level_5on_click_reward"}},
      {"hint",
       {"ActiveContinue true", "ShowHint"},
       {"SetCountDowning true", "ResetOver1Min", "SetPause false"},
       {"reward_click_level_5on_click_reward", "reward_hint_level_5"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.purpose);
    test::ServicesRig r;
    r.Boot();
    r.flow.index = 4;
    r.flow.TakeCalls();
    r.Take(r.adEvents);
    AdManager& ads = r.Ads();
    // Held as a std::string so that == compares text and not pointers. The conditional chain below
    // yields the chosen flag itself, so the assignment sets that one flag; "coins" takes the last
    // branch.
    const std::string purpose = c.purpose;
    (purpose == "skip"   ? ads.Skip
     : purpose == "x2"   ? ads.rewardX2
     : purpose == "hint" ? ads.hint
                         : ads.watchAdsGetCoin) = true;
    ads.showRewardVideo();
    EXPECT_EQ(r.flow.TakeCalls(), Lines{"SetPause true"});
    r.Seconds(0.5f);
    EXPECT_TRUE(r.Logged("HandleRewardedAdOpening event received"));
    EXPECT_EQ(Count(r.Take(r.adEvents), "rewarded:load"), 1) << "a fresh advert loads behind";

    ASSERT_TRUE(r.localAds.ScriptReward());
    r.Frames(2);
    EXPECT_EQ(r.flow.TakeCalls(), c.onReward);
    EXPECT_TRUE(r.Logged("Rewarded ad received reward"));
    ASSERT_TRUE(r.localAds.ScriptClose());
    r.Frames(2);
    EXPECT_EQ(r.flow.TakeCalls(), c.onClose);
    EXPECT_TRUE(r.Logged("Closed reward"));
    EXPECT_FALSE(ads.Skip || ads.rewardX2 || ads.watchAdsGetCoin || ads.hint);
    EXPECT_EQ(r.Take(r.events), c.events);

    // The fresh advert pays nothing: no flag is left over.
    r.Seconds(1);
    ads.showRewardVideo();
    r.Seconds(0.5f);
    ASSERT_TRUE(r.localAds.ScriptReward());
    r.Frames(2);
    r.flow.TakeCalls();
    ASSERT_TRUE(r.localAds.ScriptClose());
    r.Frames(2);
    const Lines closeOnly = r.flow.TakeCalls();
    EXPECT_EQ(Lines(closeOnly.begin(), closeOnly.begin() + 2), restart);
  }
}

// A flag for an advert that never showed, or closed before it paid, must not be paid later.
TEST_F(AdManagerTest, RewardFlagsOfAnAdvertThatDidNotPayAreCleared) {
  for (const char* how : {"offline", "notLoaded", "failedToShow", "closedEarly"}) {
    SCOPED_TRACE(how);
    const std::string h = how;
    test::ServicesRig r;
    // Must come before the boot, which makes the first requests. Going offline comes after it, so
    // in that case an advert is loaded and the missing connection is what stops the show.
    if (h == "notLoaded") r.localAds.SetLoadOutcome(AdFormat::Rewarded, AdLoadOutcome::Fail);
    r.Boot();
    r.flow.online = h != "offline";
    AdManager& ads = r.Ads();
    ads.Skip = ads.rewardX2 = ads.watchAdsGetCoin = ads.hint = true;
    ads.showRewardVideo();
    r.Seconds(0.5f);
    if (h == "failedToShow") {
      ASSERT_TRUE(r.localAds.ScriptFailToShow("Internal error"));
      r.Frames(2);
      EXPECT_TRUE(
          r.Logged("HandleRewardedAdFailedToShow event received with message: Internal error"));
    }
    if (h == "closedEarly") {
      ASSERT_TRUE(r.localAds.ScriptClose());
      r.Frames(2);
    }
    EXPECT_FALSE(ads.Skip);
    EXPECT_FALSE(ads.rewardX2);
    EXPECT_FALSE(ads.watchAdsGetCoin);
    EXPECT_FALSE(ads.hint);
    // The fake keeps the last value passed to SetPause, so false covers both a show that never
    // paused and a pause that was released.
    EXPECT_FALSE(r.flow.pauseFlag);
    const Lines calls = r.flow.TakeCalls();
    for (const char* paid : {"NextLevel true", "GetCoinX2Reward", "GetCoinWatchAds", "ShowHint"}) {
      EXPECT_EQ(Count(calls, paid), 0) << paid;
    }
  }
}

TEST_F(AdManagerTest, PaidImpressionsReportRevenueWorkedOutInSinglePrecision) {
  rig.Boot();
  rig.Ads().showInterstitial();
  rig.Seconds(0.5f);
  rig.Take(rig.logs);
  for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}) {
    ASSERT_TRUE(rig.localAds.ScriptPaid(format, 1500, "USD"));
  }
  rig.Frames(2);
  const auto records = rig.Take(rig.revenue);
  ASSERT_EQ(records.size(), 3u);
  for (const auto& r : records) {
    // The 1500 reported is in millionths, so 0.0015. The nearest float, widened to double, is
    // 0.001500000013038516; dividing in double precision would give a different value and fail
    // this exact comparison.
    EXPECT_EQ(r.revenue, 0.001500000013038516);
    EXPECT_EQ(r.currency, "USD");
    EXPECT_EQ(r.source, AdRevenue::kSourceAdvertisingSdk);
  }
  EXPECT_EQ(Count(rig.Take(rig.logs),
                  "-------------------------------------------------- revenue : 0.0015"),
            3);

  Close();
  // Outlasts the two quiet seconds after the interstitial's close; otherwise the focus change
  // would show no app-open advert to pay for.
  rig.Seconds(2.5f);
  rig.engine.SetFocus(true);
  rig.Seconds(0.5f);
  ASSERT_TRUE(rig.localAds.ScriptPaid(AdFormat::AppOpen, 1500, "EUR"));
  rig.Frames(2);
  EXPECT_TRUE(rig.Take(rig.revenue).empty()) << "app-open revenue is only logged";
  EXPECT_TRUE(rig.Logged("Received paid event. (currency: EUR, value: 1500"));
}

TEST_F(AdManagerTest, FailuresAreLoggedAndLeaveTheViewAsItWas) {
  for (AdFormat f : {AdFormat::Banner, AdFormat::AppOpen}) {
    rig.localAds.SetLoadOutcome(f, AdLoadOutcome::Fail);
  }
  rig.Boot();
  EXPECT_EQ(Camera::main()->rect, (RectF{0, 0, 1, 1}));
  EXPECT_TRUE(rig.Logged("HandleFailedToReceiveAd event received with message: "));
  EXPECT_TRUE(rig.Logged("Failed to load the ad. (reason: No fill.)"));
  // Long enough to expose a retry: with the interstitial's waits, further loads would start 2.5 s
  // and 7 s after the first. The counts below include the request made during the boot.
  rig.Seconds(10);
  const Lines ads = rig.Take(rig.adEvents);
  EXPECT_EQ(Count(ads, "banner:load"), 1) << "no banner retry";
  EXPECT_EQ(Count(ads, "appOpen:load"), 1) << "no app-open retry";
}

TEST_F(AdManagerTest, ASecondAdvertComponentRemovesItself) {
  rig.Build();
  AdManager* first = &rig.Ads();
  GameObject* second = rig.scene.CreateObject("AdManager (2)");
  second->AddComponent<AdManager>();
  // Looked up by name because the object may be gone once its component is added. No frame has
  // run, so the removal takes effect immediately.
  EXPECT_EQ(rig.scene.Find("AdManager (2)"), nullptr);
  EXPECT_EQ(&rig.Ads(), first);
  EXPECT_TRUE(first->gameObject()->keepAcrossLoads());
}

}  // namespace
