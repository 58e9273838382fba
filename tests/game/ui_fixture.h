#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/LevelFile.h"
#include "game/core/LevelManager.h"
#include "game/scene/HeadlessWorld.h"
#include "game/scene/UiScene.h"
#include "game/ui/UIController.h"
#include "platform/link/FakeLinkOpener.h"

namespace inkway::test {

// The shared headless game world with its screens, as the app builds them,
// a silent device that records every sound and a fake link opener.
// `Boot` may run again on the same store: a second start of the game.
class UiWorld {
 public:
  static constexpr const char* kStore = "https://inkway.example.com/store";

  explicit UiWorld(int levelCount = 1)
      : world_(INKWAY_SOURCE_DIR "/assets", Copies(levelCount)), levelCount_(levelCount) {
    sounds_.LoadDirectory(INKWAY_SOURCE_DIR "/assets/sounds");
  }
  // The screens hold the device, the sounds and the link opener, which the
  // world outlives.
  ~UiWorld() { world_.Shutdown(); }

  // Builds everything; `beforeWake` may change the scene's fields before any
  // hook runs.
  void Boot(const std::function<void(game::UiRefs&)>& beforeWake = {}) {
    world_.buildScreens = [this, &beforeWake](Scene& scene) {
      engine().afterUpdate.push_back([this](float, float unscaled) { device.Update(unscaled); });
      Silent().ClearPlays();
      game::UiOptions o;
      o.haptics = &haptics;
      o.linkOpener = &links;
      o.network = &network;
      o.storeLink = kStore;
      o.assets = INKWAY_SOURCE_DIR "/assets";
      o.sounds = &sounds_;
      o.levelCount = levelCount_;
      ui = {};
      game::BuildUi(scene, world_.config(), o, ui);
      game::WireUi(ui, *objects.game, *objects.levels);
      if (beforeWake) beforeWake(ui);
    };
    world_.Boot();
    world_.buildScreens = {};
  }
  void Shutdown() { world_.Shutdown(); }

  void Frames(int n) { world_.Frames(n); }
  void Seconds(float s) { world_.Seconds(s); }

  Scene& scene() { return world_.scene(); }
  Engine& engine() { return world_.engine(); }
  GameObject* Find(const std::string& name) { return scene().Find(name); }
  Button* ButtonNamed(const std::string& name) {
    GameObject* go = Find(name);
    return go ? go->GetComponent<Button>() : nullptr;
  }
  // What a tap on the named button does.
  void Tap(const std::string& name) {
    Button* b = ButtonNamed(name);
    ASSERT_NE(b, nullptr) << name;
    ASSERT_TRUE(b->IsInteractable()) << name;
    b->Press();
  }
  bool Shown(const Ref<GameObject>& go) const { return go && go->activeInHierarchy(); }
  static std::string TextOf(const GameObject* go) {
    const Text* t = go ? go->GetComponentInChildren<Text>() : nullptr;
    return t ? t->text : std::string("<none>");
  }

  SilentAudioBackend& Silent() { return static_cast<SilentAudioBackend&>(device.Backend()); }
  int CountPlays(const std::string& name) {
    int n = 0;
    for (const AudioPlayEvent& e : Silent().Plays()) n += e.clipName == name;
    return n;
  }

  game::UIController* controller() const { return ui.ui; }
  game::GameController* game() const { return objects.game; }

 private:
  static std::vector<game::LevelData> Copies(int count) {
    const auto shipped = game::LevelFile::LoadFolder(INKWAY_SOURCE_DIR "/assets/levels");
    return std::vector<game::LevelData>(static_cast<size_t>(count), shipped.front());
  }
  game::HeadlessWorld world_;
  int levelCount_ = 1;

 public:
  AudioDevice device{AudioDeviceOptions{.silent = true}};
  FakeClock& clock = world_.clock;
  FakeNetwork& network = world_.network;
  FakeHaptics& haptics = world_.haptics;
  FakeLinkOpener links;
  game::GameSceneObjects& objects = world_.objects;
  game::UiRefs ui;

 private:
  AudioLibrary sounds_;
};

}  // namespace inkway::test
