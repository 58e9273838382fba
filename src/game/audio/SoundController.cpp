/*
 * Plays one looping theme and one-shot effects by clip name, with music and sound switches kept in
 * Prefs. OnCreated loads the switches, then Start fills the name tables and starts the splash
 * theme; until then a lookup finds nothing and plays nothing. Music is switched by muting its
 * source, effects by the sound flag and the volume of the sources in lstAudios.
 */
#include "game/audio/SoundController.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "game/audio/SoundIds.h"

namespace inkway::game {

namespace {
constexpr float kThemeVolume = 0.7f;

// False, with an error line, when the name is already taken: a fault of the
// scene data that ends the set-up there without taking the game down.
bool Insert(std::map<std::string, SoundController::Clip, std::less<>>& dic,
            const SoundController::Clip& clip) {
  // An empty slot is skipped and counts as success, so the set-up goes on.
  if (!clip) return true;
  if (dic.emplace(clip->Name(), clip).second) return true;
  Log::Error("An item with the same key has already been added. Key: " + clip->Name());
  return false;
}
}  // namespace

void SoundController::OnCreated() {
  Singleton<SoundController>::OnCreated();
  CheckSoundVFXvalue();
  // SetSound returns early when the saved value equals the current one, so the volume is applied
  // here in either case.
  SetVfxVolume(sound);
}

// A missing setting counts as on; a stored value other than 0 or 1 leaves the flag as it is.
void SoundController::CheckSoundVFXvalue() {
  const int m = Prefs::GetInt("music", 1);
  if (m == 0) SetIsMusic(false);
  if (m == 1) SetIsMusic(true);
  const int s = Prefs::GetInt("sound", 1);
  if (s == 0) SetSound(false);
  if (s == 1) SetSound(true);
}

void SoundController::SetIsMusic(bool value) {
  if (value == ismusic) return;
  ismusic = value;
  if (AudioSource* theme = MainTheme.Get()) theme->SetMute(!value);
  Prefs::SetInt("music", value ? 1 : 0);
}

void SoundController::SetSound(bool value) {
  if (value == sound) return;
  sound = value;
  Prefs::SetInt("sound", value ? 1 : 0);
  SetVfxVolume(value);
}

void SoundController::SetVfxVolume(bool value) {
  const size_t count = lstAudios.size();
  for (size_t i = 0; i < count; ++i)
    if (AudioSource* s = lstAudios[i].Get()) s->SetVolume(value ? 1.0f : 0.0f);
}

void SoundController::Start() {
  // Themes go first: a repeated theme name leaves the effects unloaded and no theme playing, while
  // clips added before it stay.
  for (const Clip& clip : music)
    if (!Insert(themeDic, clip)) return;
  for (const Clip& clip : sfx)
    if (!Insert(audioDic, clip)) return;
  Playtheme(MainTheme.Get(), ScreenState::LOADING);
}

void SoundController::OnDestroyed() {
  // Replaces the registry's step: the slot keeps its dead reference, which
  // the next Instance read resolves again.
  lstAudios.clear();
  audioDic.clear();
  themeDic.clear();
}

void SoundController::Playtheme(AudioSource* source, ScreenState state) {
  // Every state but GAMEPLAY, NONE included, picks the splash theme.
  const char* name = state == ScreenState::GAMEPLAY ? sound::kGameplayTheme : sound::kSplashTheme;
  auto it = themeDic.find(name);
  if (it == themeDic.end()) return;
  // A source that already holds this clip is left alone, so asking again does not restart the
  // music.
  if (!source || source->clip() == it->second) return;
  source->SetClip(it->second);
  source->SetLoop(true);
  source->SetVolume(kThemeVolume);
  source->Play();
}

void SoundController::ChangeTheme(ScreenState State) {
  if (State == ScreenState::GAMEPLAY) Playtheme(MainTheme.Get(), ScreenState::GAMEPLAY);
}

AudioSource* SoundController::Effect() {
  if (!_EffectAudio) _EffectAudio = gameObject()->GetComponent<AudioSource>();
  return _EffectAudio.Get();
}

void SoundController::PlaySound(const std::string& sound_name) {
  if (!sound) return;
  AudioSource* effect = Instance()->Effect();
  auto it = audioDic.find(sound_name);
  if (it == audioDic.end() || !effect) return;
  bool known = false;
  // The source joins lstAudios once, on its first effect, so that later SetVfxVolume calls reach
  // it.
  for (const Ref<AudioSource>& r : lstAudios) known = known || r == effect;
  if (!known) lstAudios.emplace_back(effect);
  effect->PlayOneShot(it->second, 1.0f);
}

void SoundController::OnClickButton() {
  PlaySound(sound::kButton);
}

}  // namespace inkway::game
