#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioDeviceOptions.h"

namespace inkway {

class AudioBackend;

// The game's sound output. Opening never fails the game: without a device the
// silent backend takes over and everything else behaves the same. While it lives,
// its backend is the current one that new audio sources use.
class AudioDevice {
 public:
  explicit AudioDevice(const AudioDeviceOptions& options = {});
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Once a frame with unscaled time (the engine's after-update step).
  void Update(double unscaledSeconds);

  // True when sound really reaches a device (which may still be SDL's dummy driver).
  bool IsOpen() const { return open; }
  // Why the device did not open; empty when it did or when silence was asked for.
  const std::string& Error() const { return error; }
  AudioBackend& Backend() const { return *backend; }
  const std::shared_ptr<AudioBackend>& SharedBackend() const { return backend; }

 private:
  std::shared_ptr<AudioBackend> backend;
  std::string error;
  bool open = false;
};

}  // namespace inkway
