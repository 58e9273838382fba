#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioPlayEvent.h"

namespace inkway {

class AudioVoice;

// Where voices come from: the mixer on a real device, or the silent backend.
// Voices keep their backend alive, so a backend always outlives its voices.
class AudioBackend : public std::enable_shared_from_this<AudioBackend> {
 public:
  using PlayObserver = std::function<void(const AudioPlayEvent&)>;

  // The backend new audio sources play on: the game's device once one is made, and
  // before that (component tests, tools) one process-wide silent backend.
  static std::shared_ptr<AudioBackend> Current();
  static void SetCurrent(std::shared_ptr<AudioBackend> backend);

  virtual ~AudioBackend() = default;
  AudioBackend(const AudioBackend&) = delete;
  AudioBackend& operator=(const AudioBackend&) = delete;

  virtual std::unique_ptr<AudioVoice> CreateVoice() = 0;
  // Once a frame with unscaled time: a paused game does not pause its music.
  virtual void Update(double deltaSeconds) = 0;
  virtual bool IsSilent() const = 0;
  virtual std::string Name() const = 0;

  void SetPlayObserver(PlayObserver observer) { playObserver = std::move(observer); }
  virtual void NotifyPlay(const AudioPlayEvent& event) {
    if (playObserver) playObserver(event);
  }

 protected:
  AudioBackend() = default;

 private:
  PlayObserver playObserver;
};

}  // namespace inkway
