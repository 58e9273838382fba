/*
 * Converts raw sample bytes between formats, channel counts and rates with SDL. ToS16 and FromS16
 * both go through Convert, which works in bytes; ToS16 then turns the bytes into whole 16-bit
 * frames. Unsupported formats, oversized input and failed conversions throw std::runtime_error,
 * while empty input gives an empty result.
 */
#include "engine/audio/PcmConverter.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace inkway {

std::vector<Uint8> PcmConverter::Convert(const Uint8* data, std::size_t bytes,
                                         SDL_AudioFormat format, int channels, int frequency,
                                         SDL_AudioFormat dstFormat, int dstChannels,
                                         int dstFrequency) {
  // A file with only its header has no data pointer at all, and copying from
  // a null pointer is undefined even for zero bytes.
  if (bytes == 0 || data == nullptr) return {};
  SDL_AudioCVT cvt;
  const int built = SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), frequency,
                                      dstFormat, static_cast<Uint8>(dstChannels), dstFrequency);
  if (built < 0)
    throw std::runtime_error(std::string("unsupported sample format: ") + SDL_GetError());
  // Zero means source and destination already match, so the bytes are copied unchanged.
  if (built == 0) return std::vector<Uint8>(data, data + bytes);
  // SDL holds lengths in an int, so the enlarged buffer must fit in one. With len_mult 4 the limit
  // is 536870911 bytes.
  if (bytes > static_cast<std::size_t>(INT32_MAX / std::max(cvt.len_mult, 1))) {
    throw std::runtime_error("sound is too long to convert");
  }
  // SDL converts in place and intermediate stages may need more room than the input, hence
  // len_mult times the size.
  std::vector<Uint8> buffer(bytes * static_cast<std::size_t>(cvt.len_mult));
  std::memcpy(buffer.data(), data, bytes);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(bytes);
  if (SDL_ConvertAudio(&cvt) < 0) {
    throw std::runtime_error(std::string("sample conversion failed: ") + SDL_GetError());
  }
  // len_cvt is the length actually produced, which can be shorter than the working buffer.
  buffer.resize(static_cast<std::size_t>(cvt.len_cvt));
  return buffer;
}

std::vector<std::int16_t> PcmConverter::ToS16(const Uint8* data, std::size_t bytes,
                                              SDL_AudioFormat format, int channels, int frequency) {
  // Checked first because a count of zero would also make the frame remainder below divide by
  // zero.
  if (channels < 1) throw std::runtime_error("no audio channels");
  const int dstChannels = std::min(channels, 2);
  const auto raw =
      Convert(data, bytes, format, channels, frequency, AUDIO_S16SYS, dstChannels, frequency);
  // Integer division drops an odd last byte: 7 bytes give 3 samples, and stereo then keeps 2 of
  // them.
  std::vector<std::int16_t> samples(raw.size() / sizeof(std::int16_t));
  if (!samples.empty())
    std::memcpy(samples.data(), raw.data(), samples.size() * sizeof(std::int16_t));
  // A truncated file may end mid-frame; drop the partial frame.
  samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(dstChannels));
  return samples;
}

std::vector<Uint8> PcmConverter::FromS16(const std::vector<std::int16_t>& samples, int channels,
                                         int frequency, SDL_AudioFormat dstFormat, int dstChannels,
                                         int dstFrequency) {
  // Convert takes its length in bytes, so the sample count is multiplied by the sample size.
  return Convert(reinterpret_cast<const Uint8*>(samples.data()),
                 samples.size() * sizeof(std::int16_t), AUDIO_S16SYS, channels, frequency,
                 dstFormat, dstChannels, dstFrequency);
}

}  // namespace inkway
