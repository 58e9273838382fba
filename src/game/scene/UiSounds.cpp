#include "game/scene/UiSounds.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/audio/SoundController.h"

namespace inkway::game {

namespace {
constexpr const char* kThemes[] = {"m_splash", "m_map_1"};
constexpr const char* kEffects[] = {"khi thắng màn",
                                    "âm thanh khi xe vượt qua vạch đích",
                                    "âm-thanh-khi-xe-bắt-đầu-chạy",
                                    "Nổ xe (1)",
                                    "Tiếng chông rơi (1)",
                                    "Tiếng xe đâm phải người",
                                    "ấn-button-UI"};
}  // namespace

SoundController* BuildSoundController(Scene& scene, const AudioLibrary* sounds) {
  GameObject* go = scene.CreateObject("SoundController");
  go->AddComponent<AudioSource>();
  GameObject* theme = scene.CreateObject("MainTheme", go->transform());
  auto* music = theme->AddComponent<AudioSource>();
  auto* sound = go->AddComponent<SoundController>();
  sound->MainTheme = music;
  if (sounds) {
    for (const char* name : kThemes)
      if (auto clip = sounds->Find(name)) sound->music.push_back(clip);
    for (const char* name : kEffects)
      if (auto clip = sounds->Find(name)) sound->sfx.push_back(clip);
  }
  return sound;
}

}  // namespace inkway::game
