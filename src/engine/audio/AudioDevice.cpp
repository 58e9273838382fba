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
}

}  // namespace inkway
