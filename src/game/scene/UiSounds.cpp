/*
 * Assembles the sound controller with its two audio sources and fills its clip lists from the
 * library. Without a library the controller is still returned, just with no clips added.
 */
#include "game/scene/UiSounds.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/audio/SoundController.h"
#include "game/audio/SoundIds.h"

namespace inkway::game {

SoundController* BuildSoundController(Scene& scene, const AudioLibrary* sounds) {
  GameObject* go = scene.CreateObject("SoundController");
  go->AddComponent<AudioSource>();
  GameObject* theme = scene.CreateObject("MainTheme", go->transform());
  auto* music = theme->AddComponent<AudioSource>();
  auto* sound = go->AddComponent<SoundController>();
  sound->MainTheme = music;
  if (sounds) {
    // Clips are added in table order and a name that is not found is skipped, which moves the
    // later clips one index down.
    for (const char* name : sound::kThemes)
      if (auto clip = sounds->Find(name)) sound->music.push_back(clip);
    for (const char* name : sound::kEffects)
      if (auto clip = sounds->Find(name)) sound->sfx.push_back(clip);
  }
  return sound;
}

}  // namespace inkway::game
