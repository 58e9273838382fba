/*
 * Checks that MainThreadAdsSdk hands callbacks over to the main thread. The local SDK raises them
 * during rig.Advance, the adapter passes them on through DispatcherPoster, and they run when the
 * test thread calls dispatcher.Drain. Both halves of the test therefore advance time first, then
 * drain and compare the order.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/ads/MainThreadAdsSdk.h"
#include "platform/ads_test_rig.h"
#include "platform/async/DispatcherPoster.h"
#include "platform/dispatch/MainThreadDispatcher.h"

namespace inkway {
namespace {

TEST(AdAdapterTest, EveryCallbackWaitsForTheMainThreadDrain) {
  test::AdTestRig rig;
  MainThreadDispatcher dispatcher;
  DispatcherPoster poster(dispatcher);
  MainThreadAdsSdk ads(rig.sdk, poster);
  const auto mainId = std::this_thread::get_id();
  std::vector<std::string> calls;  // touched only on the main thread, or the test fails
  // Returns a callback that fits the events without arguments; the lambdas that take an argument
  // build their text from it and call the result at once.
  auto on = [&](std::string what) {
    return [&calls, mainId, what] {
      EXPECT_EQ(std::this_thread::get_id(), mainId) << what;
      calls.push_back(what);
    };
  };

  ads.Initialize([&](const AdInitStatus&) { on("initialised")(); });
  auto rewarded = ads.CreateRewardedAd("r");
  RewardedEvents e;
  e.onAdLoaded = on("loaded");
  e.onAdOpening = on("opening");
  e.onUserEarnedReward = [&](const AdReward& reward) {
    on("reward " + std::to_string(static_cast<int>(reward.amount)))();
  };
  e.onAdPaid = [&](const AdValue& v) { on("paid " + std::to_string(v.valueMicros))(); };
  e.onAdClosed = on("closed");
  rewarded->SetEvents(e);
  rewarded->LoadAd({});
  std::shared_ptr<IAppOpenAd> appOpen;
  ads.LoadAppOpenAd("a", ScreenOrientation::Portrait, {}, [&](const AppOpenLoadResult& r) {
    on("appOpen")();
    appOpen = r.ad;
  });

  rig.Advance(0.5);
  EXPECT_TRUE(calls.empty()) << "nothing runs before the drain";
  // Initialisation came due at 0.1 s and the two loads at 0.5 s; the queue keeps that order.
  EXPECT_EQ(dispatcher.Pending(), 3u);
  dispatcher.Drain();
  EXPECT_EQ(calls, (std::vector<std::string>{"initialised", "loaded", "appOpen"}));
  ASSERT_TRUE(appOpen);

  rewarded->Show();
  rig.Advance(0.1);
  // The script calls go straight to the local SDK, yet the callbacks they cause still come back
  // through the adapter.
  rig.sdk.ScriptReward();
  rig.sdk.ScriptPaid(AdFormat::Rewarded, 1500, "USD");
  rig.sdk.ScriptClose();
  rig.Advance(0.1);
  calls.clear();
  dispatcher.Drain();
  EXPECT_EQ(calls, (std::vector<std::string>{"opening", "reward 1", "paid 1500", "closed"}));
}

}  // namespace
}  // namespace inkway
