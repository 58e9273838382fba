#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/common/Registry.h"
#include "script/Script.h"

namespace inkway {

class App;
class Engine;
class PrefStore;
class IClock;
class FakeClock;
class INetwork;
class FakeNetwork;
class IHaptics;
class ILinkOpener;
class MainThreadDispatcher;
class DispatcherPoster;
class ServiceScheduler;
class LocalAdsSdk;
class MainThreadAdsSdk;
class LocalAttributionSdk;
class LocalAnalyticsClient;
class LocalServicePlatform;
class LocalRemoteConfig;
class Settings;
class AudioDevice;
class AudioLibrary;
class PhysicsWorld;
class AdOverlay;

namespace game {
struct GameConfig;
struct GameSceneObjects;
struct LevelData;
struct UiRefs;
}  // namespace game

struct SessionOptions {
  std::filesystem::path assets;
  std::filesystem::path dataDir;
  bool debug = false;
  // The script mode: fake clock, network, haptics and link opener, services
  // on game time, adverts that wait for the script, no sound device.
  bool scripted = false;
  const script::Start* start = nullptr;
  std::optional<bool> network;  // --network on/off in window play
  // Level design: this level (from 1) is opened on a store kept in memory,
  // so saved progress is neither read nor written; with `record` the stroke
  // drawn is written into the level file (as the counter stroke of
  // `counter` when set).
  int level = 0;
  bool record = false;
  std::string counter;
};

// Everything one run of the game owns, from the preference store to the
// last panel, in the order it must be built and torn down. A restart of the
// script mode is a new session on the same data folder.
class GameSession {
 public:
  GameSession(App& app, SessionOptions options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Reads the asset files, then opens the data folder's store and services.
  // Needs no window, so a game that cannot start stops before one opens.
  // Throws on a bad asset file (LevelFileError / ConfigError) before anything
  // saved is touched.
  void Open();
  // Builds the scene into the app's engine, opening first if Open was not
  // called.
  void Build();

  PrefStore& prefs() { return *prefs_; }
  FakeClock* fakeClock() { return fakeClock_; }
  FakeNetwork* fakeNetwork() { return fakeNetwork_; }
  IHaptics& haptics() { return *haptics_; }
  ILinkOpener& linkOpener() { return *link_; }
  LocalAdsSdk& ads() { return *ads_; }
  LocalAttributionSdk& attribution() { return *attribution_; }
  LocalAnalyticsClient& analytics() { return *analytics_; }
  LocalServicePlatform& servicePlatform() { return *platform_; }
  LocalRemoteConfig& remoteConfig() { return *remote_; }
  AudioDevice& audio() { return *audio_; }
  const game::GameSceneObjects& objects() const { return *objects_; }
  const game::UiRefs& ui() const { return *ui_; }
  const SessionOptions& options() const { return options_; }
  // Runs once the services exist and before the scene is built, so what the
  // scene does while it wakes is already observed.
  std::function<void(GameSession&)> beforeScene;
  // Fractional seconds the fake clocks still owe (they count whole seconds).
  void AdvanceClocks(double seconds);

 private:
  void WireFrame();
  void WireRecorder(const std::filesystem::path& levelFile, float speed);
  App& app_;
  SessionOptions options_;
  // Every manager slot and service of this session, current on the thread
  // that runs it from construction to destruction.
  game::Registry registry_;
  game::Registry::Scope registryScope_{registry_};
  std::unique_ptr<PrefStore> prefs_;
  std::unique_ptr<IClock> clock_;
  FakeClock* fakeClock_ = nullptr;
  std::unique_ptr<INetwork> network_;
  FakeNetwork* fakeNetwork_ = nullptr;
  std::unique_ptr<IHaptics> haptics_;
  std::unique_ptr<ILinkOpener> link_;
  std::unique_ptr<MainThreadDispatcher> dispatcher_;
  std::unique_ptr<DispatcherPoster> poster_;
  std::unique_ptr<ServiceScheduler> scheduler_;
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<LocalAdsSdk> ads_;
  std::unique_ptr<MainThreadAdsSdk> adsAdapter_;
  std::unique_ptr<LocalAttributionSdk> attribution_;
  std::unique_ptr<LocalAnalyticsClient> analytics_;
  std::unique_ptr<LocalServicePlatform> platform_;
  std::unique_ptr<LocalRemoteConfig> remote_;
  std::unique_ptr<AudioDevice> audio_;
  std::unique_ptr<AudioLibrary> sounds_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<AdOverlay> overlay_;
  // The level templates build from it whenever a level is spawned, so it
  // lives as long as the scene.
  std::unique_ptr<game::GameConfig> config_;
  std::vector<game::LevelData> levels_;
  bool opened_ = false;
  std::unique_ptr<game::GameSceneObjects> objects_;
  std::unique_ptr<game::UiRefs> ui_;
  double clockDebt_ = 0;
};

}  // namespace inkway
