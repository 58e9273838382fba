#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/audio/AudioLoadError.h"
#include "engine/audio/OggDecoder.h"
#include "engine/audio/PcmConverter.h"

namespace inkway {

namespace {

std::string Lowercase(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string PathText(const std::filesystem::path& path) {
  const auto u8 = path.u8string();
  return std::string(u8.begin(), u8.end());
}

std::shared_ptr<const AudioClip> DecodeWav(const std::filesystem::path& path, std::string name) {
  SDL_AudioSpec format{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(path.c_str(), &format, &buffer, &length) == nullptr) {
    throw AudioLoadError(PathText(path) + ": not a readable WAV file (" + SDL_GetError() + ")");
  }
  try {
    auto samples = PcmConverter::ToS16(buffer, length, format.format, format.channels, format.freq);
    SDL_FreeWAV(buffer);
    const int channels = std::min<int>(format.channels, 2);
    return AudioClip::FromPcm(std::move(name), std::move(samples), format.freq, channels);
  } catch (const std::exception& e) {
    SDL_FreeWAV(buffer);
    throw AudioLoadError(PathText(path) + ": " + e.what());
  }
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int frequency,
                     int channels)
    : name(std::move(name)),
      samples(std::move(samples)),
      frequency(frequency),
      channels(channels) {}

std::shared_ptr<const AudioClip> AudioClip::FromPcm(std::string name,
                                                    std::vector<std::int16_t> samples,
                                                    int frequency, int channels) {
  if (channels != 1 && channels != 2) {
    throw AudioLoadError(name + ": a clip is mono or stereo, not " + std::to_string(channels) +
                         " channels");
  }
  if (frequency <= 0) throw AudioLoadError(name + ": sample rate must be positive");
  if (samples.size() % static_cast<std::size_t>(channels) != 0) {
    throw AudioLoadError(name + ": sample count is not a whole number of frames");
  }
  return std::make_shared<const AudioClip>(std::move(name), std::move(samples), frequency,
                                           channels);
}

std::shared_ptr<const AudioClip> AudioClip::FromFile(const std::filesystem::path& path,
                                                     std::string name) {
  if (name.empty()) {
    const auto stem = path.stem().u8string();
    name.assign(stem.begin(), stem.end());
  }
  const auto ext = Lowercase(path.extension().string());
  if (ext == ".wav") return DecodeWav(path, std::move(name));
  if (ext == ".ogg") {
    auto pcm = OggDecoder::Decode(path);
    return FromPcm(std::move(name), std::move(pcm.samples), pcm.frequency, pcm.channels);
  }
  throw AudioLoadError(PathText(path) + ": unknown sound format (expected .wav or .ogg)");
}

}  // namespace inkway
