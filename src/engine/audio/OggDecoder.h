#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace inkway {

// OGG Vorbis through the mixer's own decoder. The mixer only decodes while it is
// open, so without a device it is opened briefly on SDL's silent driver.
class OggDecoder {
 public:
  struct Pcm {
    std::vector<std::int16_t> samples;
    int frequency = 0;
    int channels = 0;
  };
  static Pcm Decode(const std::filesystem::path& path);
};

}  // namespace inkway
