/*
 * Keeps one process-wide backend slot, filled with a silent backend whenever Current() finds it
 * empty, so SetCurrent(nullptr) means a return to silence on the next read.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/SilentAudioBackend.h"

namespace inkway {

namespace {

std::shared_ptr<AudioBackend>& CurrentSlot() {
  static std::shared_ptr<AudioBackend> current;
  return current;
}

}  // namespace

std::shared_ptr<AudioBackend> AudioBackend::Current() {
  auto& current = CurrentSlot();
  if (!current) current = SilentAudioBackend::Create();
  return current;
}

void AudioBackend::SetCurrent(std::shared_ptr<AudioBackend> backend) {
  CurrentSlot() = std::move(backend);
}

}  // namespace inkway
