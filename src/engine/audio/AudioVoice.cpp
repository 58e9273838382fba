/*
 * Keeps a voice's settings and hands their effects to the subclass through StopClip and
 * ApplyVolume.
 */
#include "engine/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace inkway {

void AudioVoice::SetClip(std::shared_ptr<const AudioClip> value) {
  if (value == clip) return;
  StopClip();
  clip = std::move(value);
}

void AudioVoice::SetVolume(float value) {
  // clamp would let NaN through, so it becomes 0 first.
  volume = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
  ApplyVolume();
}

void AudioVoice::SetMute(bool value) {
  if (mute == value) return;
  mute = value;
  ApplyVolume();
}

void AudioVoice::ReportPlay(const AudioClip& played, bool looped, bool oneShot, float scale) {
  AudioPlayEvent event;
  event.clipName = played.Name();
  event.loop = looped;
  event.oneShot = oneShot;
  // Mute is left out: 0.5 at scale 0.5 reports 0.25 even when muted.
  event.volume = volume * scale;
  event.muted = mute;
  backend->NotifyPlay(event);
}

}  // namespace inkway
