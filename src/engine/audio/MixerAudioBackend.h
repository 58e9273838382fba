#pragma once

#include <SDL_audio.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioDeviceOptions.h"

struct Mix_Chunk;

namespace inkway {

class AudioClip;

// Voices on SDL_mixer channels. Each play takes a free channel of its own, so any
// number of one-shots overlap; a play is identified by channel and serial so a
// channel reused by a later sound is never mistaken for the old one.
class MixerAudioBackend final : public AudioBackend {
 public:
  // Null (and the reason in error) when no device opens. Only one can be open.
  static std::shared_ptr<MixerAudioBackend> Open(const AudioDeviceOptions& options,
                                                 std::string* error);
  ~MixerAudioBackend() override;

  std::unique_ptr<AudioVoice> CreateVoice() override;
  void Update(double deltaSeconds) override;
  bool IsSilent() const override { return false; }
  std::string Name() const override;

  int Frequency() const { return frequency; }
  int OutputChannels() const { return outputChannels; }

  struct PlayHandle {
    int channel = -1;
    std::uint64_t serial = 0;
    std::uint32_t chunkBytes = 0;
    bool loop = false;
  };

  PlayHandle Start(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume);
  bool IsLive(const PlayHandle& play) const;
  void Halt(const PlayHandle& play);
  void SetVolume(const PlayHandle& play, float volume);
  // Seconds into the clip that the mixer has consumed (wrapped for loops).
  double Position(const PlayHandle& play) const;

 private:
  struct CachedChunk {
    std::weak_ptr<const AudioClip> clip;
    std::vector<Uint8> bytes;
    Mix_Chunk* chunk = nullptr;
  };

  MixerAudioBackend(int frequency, SDL_AudioFormat format, int outputChannels, int mixChannels);
  Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
  int FreeChannel();
  int FrameBytes() const;

  int frequency;
  SDL_AudioFormat format;
  int outputChannels;
  std::vector<std::uint64_t> owners;
  // Written by the audio thread as it mixes; deque keeps addresses stable as it grows.
  std::deque<std::atomic<std::uint64_t>> bytesMixed;
  std::uint64_t nextSerial = 1;
  std::map<const AudioClip*, CachedChunk> chunks;
};

}  // namespace inkway
