/*
 * Plays clips through the global SDL_mixer. Open brings up the device and hands the actual format
 * to the constructor; Start converts a clip through the ChunkFor cache, takes a channel from
 * FreeChannel, attaches a byte counter and starts it. The returned handle pairs channel with
 * serial, and the calls that take a handle go through IsLive, so an outdated one does nothing. The
 * audio thread adds to bytesMixed while Position reads it. Update has to run now and then to drop
 * cached chunks of clips that are gone.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerAudioVoice.h"
#include "engine/audio/PcmConverter.h"

namespace inkway {

namespace {

// SDL_mixer is one global mixer; a second backend would fight over its channels.
bool mixerOpen = false;
constexpr int kChannelGrowth = 16;

// Runs on the audio thread for every block a channel mixes, even at volume 0: this
// is what lets a muted voice keep an exact position.
void CountMixed(int, void*, int len, void* udata) {
  static_cast<std::atomic<std::uint64_t>*>(udata)->fetch_add(static_cast<std::uint64_t>(len),
                                                             std::memory_order_relaxed);
}

// MIX_MAX_VOLUME is 128, so 0.5 becomes 64.
int ToMixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::shared_ptr<MixerAudioBackend> MixerAudioBackend::Open(const AudioDeviceOptions& options,
                                                           std::string* error) {
  auto fail = [error](std::string reason) {
    if (error != nullptr) *error = std::move(reason);
    return std::shared_ptr<MixerAudioBackend>();
  };
  if (mixerOpen) return fail("the audio device is already open");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    return fail(std::string("no audio driver: ") + SDL_GetError());
  }
  // No allowed changes: SDL converts to the hardware, and we always mix in the format asked for.
  if (Mix_OpenAudioDevice(options.frequency, AUDIO_S16SYS, options.channels, options.chunkSize,
                          nullptr, 0) != 0) {
    // Copied before the shutdown below, which could replace SDL's error text.
    std::string reason = std::string("no audio device: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail(reason);
  }
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  mixerOpen = true;
  return std::shared_ptr<MixerAudioBackend>(
      new MixerAudioBackend(frequency, format, channels, std::max(options.mixChannels, 1)));
}

MixerAudioBackend::MixerAudioBackend(int frequency, SDL_AudioFormat format, int outputChannels,
                                     int mixChannels)
    : frequency(frequency), format(format), outputChannels(outputChannels) {
  Mix_AllocateChannels(mixChannels);
  owners.assign(static_cast<std::size_t>(mixChannels), 0);
  bytesMixed.resize(static_cast<std::size_t>(mixChannels));
}

MixerAudioBackend::~MixerAudioBackend() {
  // Halting comes first so the audio thread no longer reads chunk bytes or writes counters;
  // mixerOpen falls last, so a new Open is refused until the device is closed.
  Mix_HaltChannel(-1);
  for (auto& [key, cached] : chunks) Mix_FreeChunk(cached.chunk);
  chunks.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  mixerOpen = false;
}

std::string MixerAudioBackend::Name() const {
  const char* driver = SDL_GetCurrentAudioDriver();
  return std::string("mixer (") + (driver != nullptr ? driver : "?") + ")";
}

std::unique_ptr<AudioVoice> MixerAudioBackend::CreateVoice() {
  auto self = std::static_pointer_cast<MixerAudioBackend>(shared_from_this());
  return std::unique_ptr<AudioVoice>(new MixerAudioVoice(std::move(self)));
}

void MixerAudioBackend::Update(double) {
  for (auto it = chunks.begin(); it != chunks.end();) {
    // The clip is held weakly, so the cache does not keep it alive. Mix_FreeChunk stops any
    // channel still playing the chunk, so it must come before erase releases the bytes.
    if (it->second.clip.expired()) {
      Mix_FreeChunk(it->second.chunk);
      it = chunks.erase(it);
    } else {
      ++it;
    }
  }
}

int MixerAudioBackend::FrameBytes() const {
  return static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * outputChannels;
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
  auto it = chunks.find(clip.get());
  if (it != chunks.end()) {
    if (it->second.clip.lock() == clip) return it->second.chunk;
    // A new clip at the address of a freed one.
    Mix_FreeChunk(it->second.chunk);
    chunks.erase(it);
  }
  if (clip->Frames() == 0) return nullptr;
  CachedChunk& cached = chunks[clip.get()];
  cached.clip = clip;
  cached.bytes = PcmConverter::FromS16(clip->Samples(), clip->Channels(), clip->Frequency(), format,
                                       outputChannels, frequency);
  // Cuts a partial last frame: with 4-byte frames, 1026 bytes become 1024.
  cached.bytes.resize(cached.bytes.size() - cached.bytes.size() % FrameBytes());
  // The chunk points into cached.bytes without copying, so the vector must not change after the
  // load; map nodes stay put as other clips are added.
  cached.chunk = Mix_QuickLoad_RAW(cached.bytes.data(), static_cast<Uint32>(cached.bytes.size()));
  if (cached.chunk == nullptr || cached.bytes.empty()) {
    if (cached.chunk != nullptr) Mix_FreeChunk(cached.chunk);
    chunks.erase(clip.get());
    return nullptr;
  }
  return cached.chunk;
}

int MixerAudioBackend::FreeChannel() {
  for (std::size_t i = 0; i < owners.size(); ++i) {
    // Playing is asked too, because a sound that ends by itself leaves its serial in owners.
    if (owners[i] == 0 || Mix_Playing(static_cast<int>(i)) == 0) return static_cast<int>(i);
  }
  // All are busy: with 32 channels, 48 are allocated and index 32 is returned.
  const std::size_t first = owners.size();
  Mix_AllocateChannels(static_cast<int>(first) + kChannelGrowth);
  owners.resize(first + kChannelGrowth, 0);
  bytesMixed.resize(first + kChannelGrowth);
  return static_cast<int>(first);
}

MixerAudioBackend::PlayHandle MixerAudioBackend::Start(const std::shared_ptr<const AudioClip>& clip,
                                                       bool loop, float volume) {
  Mix_Chunk* chunk = clip ? ChunkFor(clip) : nullptr;
  if (chunk == nullptr) return {};
  const int channel = FreeChannel();
  auto& counter = bytesMixed[static_cast<std::size_t>(channel)];
  // Old effects go and the counter is zeroed before playback, or Position would begin with the
  // earlier sound's bytes. Volume is also set first, so the opening block is not mixed at the old
  // level.
  Mix_UnregisterAllEffects(channel);
  counter.store(0, std::memory_order_relaxed);
  if (Mix_RegisterEffect(channel, CountMixed, nullptr, &counter) == 0) return {};
  Mix_Volume(channel, ToMixVolume(volume));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    Mix_UnregisterAllEffects(channel);
    return {};
  }
  // Serials start at 1, leaving 0 in owners to mean a free channel.
  const std::uint64_t serial = nextSerial++;
  owners[static_cast<std::size_t>(channel)] = serial;
  return PlayHandle{channel, serial, chunk->alen, loop};
}

bool MixerAudioBackend::IsLive(const PlayHandle& play) const {
  return play.channel >= 0 && static_cast<std::size_t>(play.channel) < owners.size() &&
         owners[static_cast<std::size_t>(play.channel)] == play.serial &&
         Mix_Playing(play.channel) != 0;
}

void MixerAudioBackend::Halt(const PlayHandle& play) {
  // Without this check an old handle could silence the sound that took over its channel.
  if (!IsLive(play)) return;
  Mix_HaltChannel(play.channel);
  owners[static_cast<std::size_t>(play.channel)] = 0;
}

void MixerAudioBackend::SetVolume(const PlayHandle& play, float volume) {
  if (IsLive(play)) Mix_Volume(play.channel, ToMixVolume(volume));
}

double MixerAudioBackend::Position(const PlayHandle& play) const {
  if (!IsLive(play) || play.chunkBytes == 0) return 0.0;
  std::uint64_t bytes =
      bytesMixed[static_cast<std::size_t>(play.channel)].load(std::memory_order_relaxed);
  // A loop of 176400 bytes with 441000 mixed is 88200 bytes in; at 4 bytes a frame and 44100 Hz
  // that is 0.5 seconds. Without a loop the count stops at the chunk's length.
  bytes = play.loop ? bytes % play.chunkBytes : std::min<std::uint64_t>(bytes, play.chunkBytes);
  return static_cast<double>(bytes / static_cast<std::uint64_t>(FrameBytes())) / frequency;
}

}  // namespace inkway
