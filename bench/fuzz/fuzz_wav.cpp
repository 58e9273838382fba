// The WAV reader: every input is a clip or one AudioLoadError.
#include <cstddef>
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLoadError.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    inkway::AudioClip::FromFile(inkway::fuzz::InputFile(data, size, "sound.wav"));
  } catch (const inkway::AudioLoadError&) {
  }
  return 0;
}
