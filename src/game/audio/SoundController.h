#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "game/audio/ScreenState.h"
#include "game/common/Singleton.h"

namespace inkway {
class AudioSource;
class AudioClip;
}  // namespace inkway

namespace inkway::game {

// One looping theme on the music source, and named one-shot effects layered
// on the effect source of this controller's own object. Clip names are
// matched byte for byte.
class SoundController : public Singleton<SoundController> {
 public:
  using Clip = std::shared_ptr<const AudioClip>;
  const char* TypeName() const override { return "SoundController"; }

  Ref<AudioSource> MainTheme;
  std::vector<Clip> music;
  std::vector<Clip> sfx;
  std::vector<Ref<AudioSource>> lstAudios;
  std::map<std::string, Clip, std::less<>> audioDic;
  std::map<std::string, Clip, std::less<>> themeDic;

 private:
  bool ismusic = true;
  bool sound = true;
  Ref<AudioSource> _EffectAudio;

 public:
  bool isMusic() const { return ismusic; }
  void SetIsMusic(bool value);
  bool Sound() const { return sound; }
  void SetSound(bool value);

  void OnCreated() override;
  void Start() override;
  void OnDestroyed() override;

  void PlaySound(const std::string& sound_name);
  void ChangeTheme(ScreenState State);
  void Playtheme(AudioSource* source, ScreenState state);
  void OnClickButton();

 private:
  void CheckSoundVFXvalue();
  void SetVfxVolume(bool value);
  AudioSource* Effect();
};

}  // namespace inkway::game
