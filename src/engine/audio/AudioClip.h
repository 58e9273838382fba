#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace inkway {

// Decoded sound: signed 16-bit PCM, interleaved, mono or stereo, at its own rate.
// Clips are immutable and shared; backends convert them to the device format once.
class AudioClip {
 public:
  static std::shared_ptr<const AudioClip> FromPcm(std::string name,
                                                  std::vector<std::int16_t> samples, int frequency,
                                                  int channels);
  // WAV (any format SDL reads) or OGG Vorbis; the clip is named after the file stem
  // unless a name is given. Throws AudioLoadError.
  static std::shared_ptr<const AudioClip> FromFile(const std::filesystem::path& path,
                                                   std::string name = {});

  const std::string& Name() const { return name; }
  int Frequency() const { return frequency; }
  int Channels() const { return channels; }
  std::size_t Frames() const { return samples.size() / static_cast<std::size_t>(channels); }
  double Length() const { return static_cast<double>(Frames()) / frequency; }
  const std::vector<std::int16_t>& Samples() const { return samples; }

  AudioClip(std::string name, std::vector<std::int16_t> samples, int frequency, int channels);

 private:
  std::string name;
  std::vector<std::int16_t> samples;
  int frequency;
  int channels;
};

}  // namespace inkway
