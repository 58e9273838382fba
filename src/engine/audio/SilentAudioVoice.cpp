/*
 * Simulates playback by counting seconds instead of producing sound. Play and PlayOneShot set up
 * positions, and Advance moves them on, looping or ending the main clip and dropping finished
 * one-shots.
 */
#include "engine/audio/SilentAudioVoice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SilentAudioBackend.h"

namespace inkway {

SilentAudioVoice::SilentAudioVoice(std::shared_ptr<SilentAudioBackend> backend)
    : AudioVoice(backend), owner(*backend) {
  owner.Register(this);
}

SilentAudioVoice::~SilentAudioVoice() {
  owner.Unregister(this);
}

void SilentAudioVoice::Play() {
  if (!Clip()) return;
  // A clip without frames is still reported but never counts as playing.
  playing = Clip()->Frames() > 0;
  looping = Loop();
  position = 0.0;
  ReportPlay(*Clip(), looping, false, 1.0f);
}

void SilentAudioVoice::Stop() {
  StopClip();
  shots.clear();
}

void SilentAudioVoice::StopClip() {
  playing = false;
  position = 0.0;
}

void SilentAudioVoice::PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale) {
  if (!shot) return;
  ReportPlay(*shot, false, true, volumeScale);
  if (shot->Frames() > 0) shots.push_back(Shot{std::move(shot), 0.0});
}

void SilentAudioVoice::Advance(double deltaSeconds) {
  if (playing) {
    const double length = Clip()->Length();
    position += deltaSeconds;
    if (position >= length) {
      if (looping) {
        // Keeps the overshoot so that loops do not drift: at 1.9 s of a 2 s clip, a step of 0.3 s
        // lands on 0.2 s.
        position = std::fmod(position, length);
      } else {
        StopClip();
      }
    }
  }
  for (auto& shot : shots) shot.position += deltaSeconds;
  std::erase_if(shots, [](const Shot& s) { return s.position >= s.clip->Length(); });
}

}  // namespace inkway
