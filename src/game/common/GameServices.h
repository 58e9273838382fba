#pragma once

namespace inkway {
class IClock;
class INetwork;
class IHaptics;
class IAnalyticsClient;
class IAdsSdk;
class IAttributionSdk;
class IServicePlatform;
class IRemoteConfig;
class Settings;
}  // namespace inkway

namespace inkway::game {

class IGameFlow;

// The platform services the game's components reach, wired into the session's registry by the
// app (or a test) before the scene is built. Nothing here is owned: whoever wires them keeps them
// alive for the whole run. A missing service leaves its feature silent (no adverts, no events),
// never a crash.
struct GameServices {
  IClock* clock = nullptr;
  INetwork* network = nullptr;
  IHaptics* haptics = nullptr;
  IAnalyticsClient* analytics = nullptr;
  // The main-thread adapter, so every advert callback reaches the game on the main thread.
  IAdsSdk* ads = nullptr;
  IAttributionSdk* attribution = nullptr;
  IServicePlatform* servicePlatform = nullptr;
  IRemoteConfig* remoteConfig = nullptr;
  // Ad unit ids and the attribution app token.
  const Settings* settings = nullptr;
  // What advert outcomes act on and where analytics reads the level number; the running
  // scene's own game controller, level manager and screens when left empty.
  IGameFlow* gameFlow = nullptr;

  // The wired flow, or the scene's.
  IGameFlow& Flow() const;
};

}  // namespace inkway::game
