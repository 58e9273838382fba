#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioPlayEvent.h"

namespace inkway {

class SilentAudioVoice;

// Plays nothing aloud but keeps time like a device would: positions move with the
// time given to Update, clips end and loop. Every play is recorded, so headless runs
// can report their sounds.
class SilentAudioBackend final : public AudioBackend {
 public:
  static std::shared_ptr<SilentAudioBackend> Create();

  std::unique_ptr<AudioVoice> CreateVoice() override;
  void Update(double deltaSeconds) override;
  bool IsSilent() const override { return true; }
  std::string Name() const override { return "silent"; }

  const std::vector<AudioPlayEvent>& Plays() const { return plays; }
  // Voices still sounding (muted ones included).
  int PlayingVoices() const;
  void ClearPlays() { plays.clear(); }
  void NotifyPlay(const AudioPlayEvent& event) override;

 private:
  friend class SilentAudioVoice;
  SilentAudioBackend() = default;
  void Register(SilentAudioVoice* voice) { voices.push_back(voice); }
  void Unregister(SilentAudioVoice* voice);

  std::vector<SilentAudioVoice*> voices;
  std::vector<AudioPlayEvent> plays;
};

}  // namespace inkway
