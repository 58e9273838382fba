/*
 * Keeps one main playback and a list of one-shots as handles returned by the mixer. Play replaces
 * the main handle and PlayOneShot adds to the list; the stop, volume and query methods then act
 * through those handles.
 */
#include "engine/audio/MixerAudioVoice.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace inkway {

MixerAudioVoice::MixerAudioVoice(std::shared_ptr<MixerAudioBackend> backend)
    : AudioVoice(backend), mixer(*backend) {}

MixerAudioVoice::~MixerAudioVoice() {
  Stop();
}

void MixerAudioVoice::Play() {
  if (!Clip()) return;
  // Halting first makes a repeated Play restart the clip instead of leaving two copies sounding.
  mixer.Halt(main);
  main = mixer.Start(Clip(), Loop(), EffectiveVolume());
  ReportPlay(*Clip(), Loop(), false, 1.0f);
}

void MixerAudioVoice::Stop() {
  StopClip();
  for (const auto& shot : shots) mixer.Halt(shot.play);
  shots.clear();
}

void MixerAudioVoice::StopClip() {
  mixer.Halt(main);
  main = {};
}

void MixerAudioVoice::PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale) {
  if (!shot) return;
  ForgetFinishedShots();
  const auto play = mixer.Start(shot, false, EffectiveVolume(volumeScale));
  ReportPlay(*shot, false, true, volumeScale);
  // A negative channel leaves nothing to track, though the play has been reported either way.
  if (play.channel >= 0) shots.push_back(Shot{play, volumeScale, std::move(shot)});
}

bool MixerAudioVoice::IsPlaying() const {
  return mixer.IsLive(main) || OneShotsPlaying() > 0;
}

double MixerAudioVoice::Time() const {
  return mixer.Position(main);
}

int MixerAudioVoice::OneShotsPlaying() const {
  // Finished shots stay listed until the next PlayOneShot or Stop, so the list's size would count
  // too many.
  return static_cast<int>(std::count_if(shots.begin(), shots.end(),
                                        [this](const Shot& s) { return mixer.IsLive(s.play); }));
}

void MixerAudioVoice::ApplyVolume() {
  mixer.SetVolume(main, EffectiveVolume());
  for (const auto& shot : shots) mixer.SetVolume(shot.play, EffectiveVolume(shot.scale));
}

void MixerAudioVoice::ForgetFinishedShots() {
  std::erase_if(shots, [this](const Shot& s) { return !mixer.IsLive(s.play); });
}

}  // namespace inkway
