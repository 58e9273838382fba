#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace inkway {

class AudioBackend;
class AudioClip;
class AudioVoice;

// A sound source on a scene object: a thin component over one voice of the
// current backend. Like the engine the game was designed for, a source that is
// not active and enabled does not start sounds, and deactivating it stops them.
class AudioSource : public Component {
 public:
  AudioSource();
  explicit AudioSource(std::shared_ptr<AudioBackend> backend);
  ~AudioSource() override;

  const char* TypeName() const override { return "AudioSource"; }

  const std::shared_ptr<const AudioClip>& clip() const;
  void SetClip(std::shared_ptr<const AudioClip> value);
  bool loop() const;
  void SetLoop(bool value);
  float volume() const;
  void SetVolume(float value);
  bool mute() const;
  void SetMute(bool value);
  // Starts the clip whenever the source becomes active and enabled.
  bool playOnAwake = false;

  void Play();
  void Stop();
  void PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale = 1.0f);
  bool isPlaying() const;
  double time() const;

  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;

 private:
  std::unique_ptr<AudioVoice> voice;
};

}  // namespace inkway
