/*
 * Puts one backend voice behind a scene component. Clip, loop, volume and mute are stored in the
 * voice, which is created with the source and kept for its life, so a later change of the current
 * backend does not move existing sources.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioVoice.h"

namespace inkway {

AudioSource::AudioSource() : AudioSource(AudioBackend::Current()) {}

// backend must not be null: it is used at once.
AudioSource::AudioSource(std::shared_ptr<AudioBackend> backend) : voice(backend->CreateVoice()) {}

AudioSource::~AudioSource() = default;

const std::shared_ptr<const AudioClip>& AudioSource::clip() const {
  return voice->Clip();
}
void AudioSource::SetClip(std::shared_ptr<const AudioClip> value) {
  voice->SetClip(std::move(value));
}
bool AudioSource::loop() const {
  return voice->Loop();
}
void AudioSource::SetLoop(bool value) {
  voice->SetLoop(value);
}
float AudioSource::volume() const {
  return voice->Volume();
}
void AudioSource::SetVolume(float value) {
  voice->SetVolume(value);
}
bool AudioSource::mute() const {
  return voice->Mute();
}
void AudioSource::SetMute(bool value) {
  voice->SetMute(value);
}

void AudioSource::Play() {
  if (isActiveAndEnabled()) voice->Play();
}

void AudioSource::Stop() {
  voice->Stop();
}

// A shot asked for while inactive is dropped, not kept for later.
void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale) {
  if (isActiveAndEnabled()) voice->PlayOneShot(std::move(shot), volumeScale);
}

bool AudioSource::isPlaying() const {
  return voice->IsPlaying();
}
double AudioSource::time() const {
  return voice->Time();
}

// Goes straight to the voice, without the active check that Play() makes.
void AudioSource::OnActivated() {
  if (playOnAwake && voice->Clip()) voice->Play();
}

void AudioSource::OnDeactivated() {
  voice->Stop();
}

void AudioSource::OnDestroyed() {
  voice->Stop();
}

}  // namespace inkway
