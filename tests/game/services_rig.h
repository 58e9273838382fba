#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "common/common_temp_dir.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenEngine.h"
#include "game/common/Registry.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsController.h"
#include "game/services_fake_game_flow.h"
#include "platform/ads/LocalAdsSdk.h"
#include "platform/ads/MainThreadAdsSdk.h"
#include "platform/analytics/LocalAnalyticsClient.h"
#include "platform/async/DispatcherPoster.h"
#include "platform/async/ServiceScheduler.h"
#include "platform/async/UtcClock.h"
#include "platform/attribution/LocalAttributionSdk.h"
#include "platform/clock/FakeClock.h"
#include "platform/dispatch/MainThreadDispatcher.h"
#include "platform/remoteconfig/LocalRemoteConfig.h"
#include "platform/remoteconfig/LocalServicePlatform.h"
#include "platform/settings/Settings.h"

namespace inkway::test {

// The local services as the app wires them for a script run: the scripted advertising SDK
// behind the main-thread adapter, and every service on one game-time scheduler that the frame
// loop advances before it drains the dispatcher, so each run gives the same events on the same
// frames. Records advert events, analytics events, revenue and the log.
class LocalServices {
 public:
  static constexpr float kFrame = 1.0f / 60;

  LocalServices() {
    localAds.SetObserver([this](AdFormat format, const std::string& event) {
      Record(adEvents, std::string(AdFormatName(format)) + ":" + event);
    });
    analytics.SetObserver([this](const std::string& name) { Record(events, name); });
    attribution.SetObserver([this](const AdRevenue& r) {
      std::lock_guard lock(mutex);
      revenue.push_back(r);
    });
    Log::SetStderrEnabled(false);
    logListener = Log::AddListener([this](LogLevel level, const std::string& line) {
      Record(level == LogLevel::Error ? errors : logs, line);
    });
    settings.bannerUnitId = "banner-unit";
    settings.interstitialUnitId = "interstitial-unit";
    settings.rewardedUnitId = "rewarded-unit";
    settings.appOpenUnitId = "app-open-unit";
    settings.attributionAppToken = "abcdef123456";
  }

  ~LocalServices() {
    Log::RemoveListener(logListener);
    Log::SetStderrEnabled(true);
    game::Registry::Current().services = {};
  }

  // Runs the services in the engine's frame loop.
  void Attach(Engine& engine) {
    engine.preFrame.push_back([this] { Pump(); });
    engine.endOfFrame.push_back([this] { ++frame; });
  }
  // What the frame loop does first: the services' clock moves one frame on, then what they
  // raised reaches the main thread.
  void Pump() {
    scheduler.Advance(kFrame);
    dispatcher.Drain();
  }

  // Hands the services to the game; a null flow means the scene's own.
  void Use(game::IGameFlow* flow) {
    game::GameServices services;
    services.clock = &clock;
    services.analytics = &analytics;
    services.ads = &ads;
    services.attribution = &attribution;
    services.servicePlatform = &platform;
    services.remoteConfig = &remote;
    services.settings = &settings;
    services.gameFlow = flow;
    game::Registry::Current().services = services;
  }

  template <class T>
  std::vector<T> Take(std::vector<T>& from) {
    std::lock_guard lock(mutex);
    return std::exchange(from, {});
  }
  bool Logged(const std::string& line) {
    std::lock_guard lock(mutex);
    for (const auto& l : logs)
      if (l == line) return true;
    return false;
  }

  static AdsConfig Config() {
    AdsConfig c;
    c.initDelay = 0.1;
    c.openDelay = 0.1;
    for (auto& f : c.formats) f = {1.0, 0.5, 1500, "USD"};
    c.creatives = {{"Headline", "Body", "#112233"}};
    return c;
  }

  TempDir dir;
  std::filesystem::path remoteFile = WriteRemoteFile(dir);
  FakeClock clock{{2026, 12, 23, 12, 0, 0}};
  UtcClock utc = UtcClockFrom(clock);
  ServiceScheduler scheduler{SchedulerClock::GameTime};
  MainThreadDispatcher dispatcher;
  DispatcherPoster poster{dispatcher};
  LocalAdsSdk localAds{scheduler, Config(), true};
  MainThreadAdsSdk ads{localAds, poster};
  LocalAnalyticsClient analytics{dir.Path() / "data", utc};
  LocalAttributionSdk attribution{dir.Path() / "data", utc};
  LocalServicePlatform platform{scheduler, dir.Path() / "data", remoteFile, 0.1};
  LocalRemoteConfig remote{scheduler, remoteFile, dir.Path() / "data", utc};
  Settings settings;

  std::mutex mutex;
  std::vector<std::string> adEvents, events, logs, errors;
  std::vector<AdRevenue> revenue;
  // Frames run so far; read by observers on the worker.
  std::atomic<int> frame{0};

 private:
  static std::filesystem::path WriteRemoteFile(const TempDir& d) {
    d.Write(
        "assets/remote_config.json",
        R"({"fetchDelay": 0.2, "throttleSeconds": 60, "values": {"time_reset_countdown_ads": 45}})");
    std::filesystem::create_directories(d.Path() / "data");
    return d.Path() / "assets/remote_config.json";
  }
  void Record(std::vector<std::string>& to, std::string what) {
    std::lock_guard lock(mutex);
    to.push_back(std::move(what));
  }

  int logListener = 0;
};

// The advert and analytics components alone on the local services, acting on a recording game
// flow, with a main camera for the banner to move.
class ServicesRig : public LocalServices {
 public:
  ServicesRig() {
    Time::Reset();
    TweenEngine::Main().Clear();
    TweenEngine::Main().AttachTo(engine);
    Attach(engine);
    Use(&flow);
  }
  ~ServicesRig() { TweenEngine::Main().Clear(); }

  // The scene's advert and analytics objects and a main camera; their start runs next frame.
  void Build() {
    scene.CreateObject("Main Camera")->AddComponent<Camera>();
    scene.CreateObject("AnalyticsController")->AddComponent<game::AnalyticsController>();
    scene.CreateObject("AdManager")->AddComponent<game::AdManager>();
  }
  // Built, started, the SDK initialised and every first load answered.
  void Boot() {
    Build();
    Seconds(1.5f);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }

  game::AdManager& Ads() { return *game::AdManager::instance; }
  game::AnalyticsController& Analytics() { return *game::AnalyticsController::instance; }

  FakeGameFlow flow;
  Engine engine;
  Scene& scene = engine.scene();
};

}  // namespace inkway::test
