#include "engine/audio/AudioDevice.h"

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"

namespace inkway {

AudioDevice::AudioDevice(const AudioDeviceOptions& options) {
  if (!options.silent) {
    backend = MixerAudioBackend::Open(options, &error);
    open = backend != nullptr;
  }
  if (!backend) backend = SilentAudioBackend::Create();
  AudioBackend::SetCurrent(backend);
}

AudioDevice::~AudioDevice() {
  // Sources still alive keep the backend (and the device) until they go.
  if (AudioBackend::Current() == backend) AudioBackend::SetCurrent(nullptr);
}

void AudioDevice::Update(double unscaledSeconds) {
  backend->Update(unscaledSeconds);
}

}  // namespace inkway
