/*
 * Gives sound tests a world in which preferences stay in memory and plays can be counted by clip
 * name. The constructor binds the store and the scene globally and hooks the device to the
 * engine's update, so running frames also advances the audio; the destructor undoes both bindings.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/Prefs.h"
#include "game/common_world.h"

namespace inkway::test {

// A running engine with a fresh in-memory preference store and a silent
// device that records every sound, current for the scene.
struct AudioWorld : CommonWorld {
  AudioWorld() {
    Prefs::Bind(store.get());
    Scene::SetCurrent(&scene);
    engine.afterUpdate.push_back([this](float, float unscaled) { device.Update(unscaled); });
  }
  // Runs before the members are destroyed, so neither global is left pointing at a dead store or
  // scene.
  ~AudioWorld() {
    Scene::SetCurrent(nullptr);
    Prefs::Bind(nullptr);
  }
  SilentAudioBackend& Silent() { return static_cast<SilentAudioBackend&>(device.Backend()); }
  int CountPlays(const std::string& name) const {
    int n = 0;
    for (const AudioPlayEvent& e : static_cast<const SilentAudioBackend&>(device.Backend()).Plays())
      n += e.clipName == name;
    return n;
  }
  // At 1000 mono samples a second, the default 0.5 seconds becomes 500 samples.
  static std::shared_ptr<const AudioClip> Tone(const std::string& name, double seconds = 0.5) {
    return AudioClip::FromPcm(
        name, std::vector<std::int16_t>(static_cast<size_t>(seconds * 1000), 40), 1000, 1);
  }

  std::unique_ptr<PrefStore> store = PrefStore::OpenInMemory();
  AudioDevice device{AudioDeviceOptions{.silent = true}};
};

}  // namespace inkway::test
