/*
 * Decodes an OGG file to 16-bit samples by letting the mixer load it and passing the result to
 * PcmConverter. An already open mixer is used as it is; otherwise a temporary one lives until
 * Decode returns or throws. Failures to open, load or convert surface as AudioLoadError with the
 * path in the message.
 */
#include "engine/audio/OggDecoder.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <optional>
#include <string>

#include "engine/audio/AudioLoadError.h"
#include "engine/audio/PcmConverter.h"

namespace inkway {

namespace {

// Copies the UTF-8 bytes one by one because u8string does not yield a std::string in C++20.
std::string PathText(const std::filesystem::path& path) {
  const auto u8 = path.u8string();
  return std::string(u8.begin(), u8.end());
}

// Opens the mixer on the dummy driver for the lifetime of one decode, leaving the
// process as it found it (driver hint and audio subsystem included).
class DecodeOnlyMixer {
 public:
  DecodeOnlyMixer() {
    // The text is copied because SDL may free the returned pointer once the hint is changed below.
    const char* hint = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    if (hint != nullptr) oldHint = hint;
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      initialised = true;
      opened = Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, 2, 1024) == 0;
    }
  }
  ~DecodeOnlyMixer() {
    // Undoes only the steps that succeeded, in reverse order.
    if (opened) Mix_CloseAudio();
    if (initialised) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, oldHint ? oldHint->c_str() : nullptr,
                            SDL_HINT_OVERRIDE);
  }
  DecodeOnlyMixer(const DecodeOnlyMixer&) = delete;
  DecodeOnlyMixer& operator=(const DecodeOnlyMixer&) = delete;
  bool Opened() const { return opened; }

 private:
  std::optional<std::string> oldHint;
  bool initialised = false;
  bool opened = false;
};

}  // namespace

OggDecoder::Pcm OggDecoder::Decode(const std::filesystem::path& path) {
  std::optional<DecodeOnlyMixer> temporary;
  int frequency = 0;
  int channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0) {
    temporary.emplace();
    // The second query also fills in the spec that the temporary mixer really opened with.
    if (!temporary->Opened() || Mix_QuerySpec(&frequency, &format, &channels) == 0) {
      throw AudioLoadError(PathText(path) + ": cannot start the OGG decoder (" + SDL_GetError() +
                           ")");
    }
  }
  // The mixer converts the file to its own output spec while loading, so the queried values
  // describe the chunk, not the file.
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (chunk == nullptr) {
    throw AudioLoadError(PathText(path) + ": not a readable OGG file (" + Mix_GetError() + ")");
  }
  Pcm pcm;
  try {
    pcm.samples = PcmConverter::ToS16(chunk->abuf, chunk->alen, format, channels, frequency);
  } catch (const std::exception& e) {
    Mix_FreeChunk(chunk);
    throw AudioLoadError(PathText(path) + ": " + e.what());
  }
  Mix_FreeChunk(chunk);
  pcm.frequency = frequency;
  // Matches the folding in ToS16: six channels come back as two, while mono stays mono.
  pcm.channels = channels > 2 ? 2 : channels;
  return pcm;
}

}  // namespace inkway
