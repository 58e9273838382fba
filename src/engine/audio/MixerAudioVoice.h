/*
 * Declares a voice that tracks one main playback and a list of one-shots as mixer handles, with
 * each one-shot's volume scale and clip kept beside its handle.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioVoice.h"
#include "engine/audio/MixerAudioBackend.h"

namespace inkway {

class MixerAudioVoice final : public AudioVoice {
 public:
  explicit MixerAudioVoice(std::shared_ptr<MixerAudioBackend> backend);
  ~MixerAudioVoice() override;

  void Play() override;
  void Stop() override;
  void PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale = 1.0f) override;
  bool IsPlaying() const override;
  double Time() const override;
  int OneShotsPlaying() const override;

 protected:
  void StopClip() override;
  void ApplyVolume() override;

 private:
  struct Shot {
    MixerAudioBackend::PlayHandle play;
    // Kept so that ApplyVolume can work out this shot's volume again after it has started.
    float scale = 1.0f;
    std::shared_ptr<const AudioClip> clip;  // keeps the mixer's copy alive while it sounds
  };
  // Runs before a new one-shot is started, so finished entries do not pile up.
  void ForgetFinishedShots();

  MixerAudioBackend& mixer;
  MixerAudioBackend::PlayHandle main;
  std::vector<Shot> shots;
};

}  // namespace inkway
