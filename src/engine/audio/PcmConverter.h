#pragma once

#include <SDL_audio.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace inkway {

// Format conversion through SDL's converter, so every path resamples the same way.
class PcmConverter {
 public:
  // Any SDL sample format to signed 16-bit at the same rate; more than two channels
  // are folded to stereo.
  static std::vector<std::int16_t> ToS16(const Uint8* data, std::size_t bytes,
                                         SDL_AudioFormat format, int channels, int frequency);
  // Signed 16-bit PCM to raw bytes in a device format.
  static std::vector<Uint8> FromS16(const std::vector<std::int16_t>& samples, int channels,
                                    int frequency, SDL_AudioFormat dstFormat, int dstChannels,
                                    int dstFrequency);

 private:
  static std::vector<Uint8> Convert(const Uint8* data, std::size_t bytes, SDL_AudioFormat format,
                                    int channels, int frequency, SDL_AudioFormat dstFormat,
                                    int dstChannels, int dstFrequency);
};

}  // namespace inkway
