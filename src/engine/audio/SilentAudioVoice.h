/*
 * Declares a voice whose playback state is a flag, a position in seconds and a list of one-shots.
 * The queries read that state directly, so their answers change only through play and stop calls
 * or Advance.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioVoice.h"

namespace inkway {

class SilentAudioBackend;

class SilentAudioVoice final : public AudioVoice {
 public:
  explicit SilentAudioVoice(std::shared_ptr<SilentAudioBackend> owner);
  ~SilentAudioVoice() override;

  void Play() override;
  void Stop() override;
  void PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale = 1.0f) override;
  bool IsPlaying() const override { return playing || !shots.empty(); }
  double Time() const override { return playing ? position : 0.0; }
  // Advance removes ended shots at once, so the size is the number still playing.
  int OneShotsPlaying() const override { return static_cast<int>(shots.size()); }

  void Advance(double deltaSeconds);

 protected:
  void StopClip() override;
  void ApplyVolume() override {}

 private:
  struct Shot {
    std::shared_ptr<const AudioClip> clip;
    double position = 0.0;
  };

  SilentAudioBackend& owner;
  bool playing = false;
  // Taken from Loop() when Play runs; later changes to that setting wait for the next Play.
  bool looping = false;
  double position = 0.0;
  std::vector<Shot> shots;
};

}  // namespace inkway
