#pragma once

#include <memory>

namespace inkway {

class AudioBackend;
class AudioClip;

// One sound source: its own clip (a theme or a looped sound) plus any number of
// one-shots layered on top. Volume and mute apply to everything the voice plays;
// a muted voice keeps playing silently, so unmuting resumes where it has got to.
class AudioVoice {
 public:
  virtual ~AudioVoice() = default;
  AudioVoice(const AudioVoice&) = delete;
  AudioVoice& operator=(const AudioVoice&) = delete;

  // A different clip stops the voice's own clip; one-shots play on.
  void SetClip(std::shared_ptr<const AudioClip> value);
  const std::shared_ptr<const AudioClip>& Clip() const { return clip; }
  // Taken when Play starts the clip.
  void SetLoop(bool value) { loop = value; }
  bool Loop() const { return loop; }
  void SetVolume(float value);
  float Volume() const { return volume; }
  void SetMute(bool value);
  bool Mute() const { return mute; }

  // Starts the clip from its beginning (restarting it if it plays).
  virtual void Play() = 0;
  // Stops the clip and every one-shot.
  virtual void Stop() = 0;
  virtual void PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale = 1.0f) = 0;
  // The clip or any one-shot is still sounding (muted or not).
  virtual bool IsPlaying() const = 0;
  // Position of the voice's own clip in seconds; 0 when it is not playing.
  virtual double Time() const = 0;
  virtual int OneShotsPlaying() const = 0;

 protected:
  explicit AudioVoice(std::shared_ptr<AudioBackend> backend) : backend(std::move(backend)) {}
  float EffectiveVolume(float scale = 1.0f) const { return mute ? 0.0f : volume * scale; }
  AudioBackend& Backend() const { return *backend; }
  void ReportPlay(const AudioClip& played, bool looped, bool oneShot, float scale);

  virtual void StopClip() = 0;
  virtual void ApplyVolume() = 0;

 private:
  std::shared_ptr<AudioBackend> backend;
  std::shared_ptr<const AudioClip> clip;
  bool loop = false;
  float volume = 1.0f;
  bool mute = false;
};

}  // namespace inkway
