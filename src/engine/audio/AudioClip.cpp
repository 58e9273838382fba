/*
 * Turns sound files into checked 16-bit clips. FromFile picks a decoder by extension alone: WAV
 * bytes are read whole, have their chunk lengths checked, and then go to SDL and PcmConverter,
 * while OGG goes to OggDecoder. Both paths end in FromPcm, which checks channels, rate and sample
 * count before it builds the shared clip. A file that fails a check is reported by throwing
 * AudioLoadError.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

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

// Far more than any sound effect or theme of the game.
constexpr std::uintmax_t kMaxWavBytes = 64u << 20;

// The top byte is widened before its shift, since a value of 128 or more would not fit a signed
// int there. Bytes 10 0 1 0 give 10 + 65536 = 65546.
std::uint32_t LittleEndian32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The decoder allocates what each chunk header claims before it reads a
// byte, so a header claiming gigabytes would take them; every chunk must fit
// in the file it is in.
std::vector<unsigned char> ReadWavBytes(const std::filesystem::path& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) throw AudioLoadError(PathText(path) + ": cannot be read (" + ec.message() + ")");
  // The limit also keeps the size inside the int that SDL_RWFromConstMem takes in DecodeWav.
  if (size > kMaxWavBytes) throw AudioLoadError(PathText(path) + ": too large for a sound");
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  std::ifstream in(path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    throw AudioLoadError(PathText(path) + ": cannot be read");
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    throw AudioLoadError(PathText(path) + ": not a readable WAV file (no RIFF WAVE header)");
  // Chunks start after the 12-byte RIFF header, each with a 4-byte id and a 4-byte length. The
  // condition keeps both readable and stops the subtraction for left from wrapping; a tail under 8
  // bytes is ignored.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint64_t length = LittleEndian32(bytes.data() + at + 4);
    const std::uint64_t left = bytes.size() - at - 8;
    if (length > left) {
      throw AudioLoadError(PathText(path) + ": not a readable WAV file (a chunk claims " +
                           std::to_string(length) + " bytes, the file holds " +
                           std::to_string(left) + ")");
    }
    // An odd chunk is followed by a pad byte: length 5 moves on by 8 + 5 + 1 = 14. If the last pad
    // is absent, at lands past the end and the loop stops.
    at += 8 + static_cast<std::size_t>(length) + (length & 1);
  }
  return bytes;
}

std::shared_ptr<const AudioClip> DecodeWav(const std::filesystem::path& path, std::string name) {
  const std::vector<unsigned char> bytes = ReadWavBytes(path);
  SDL_AudioSpec format{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // SDL reads bytes in place, so the vector has to live through the load. The 1 passed next makes
  // SDL close source on failure too.
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (SDL_LoadWAV_RW(source, 1, &format, &buffer, &length) == nullptr) {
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

// Checks nothing itself: Frames() and Length() divide by channels and frequency, so a zero in
// either must be stopped by FromPcm first.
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
  // Stereo needs pairs, so 7 samples are refused. channels is already known to be 1 or 2, so the
  // division cannot be by zero.
  if (samples.size() % static_cast<std::size_t>(channels) != 0) {
    throw AudioLoadError(name + ": sample count is not a whole number of frames");
  }
  return std::make_shared<const AudioClip>(std::move(name), std::move(samples), frequency,
                                           channels);
}

std::shared_ptr<const AudioClip> AudioClip::FromFile(const std::filesystem::path& path,
                                                     std::string name) {
  // Only the last extension is cut: "a.b.ogg" becomes "a.b".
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
