/*
 * Creates silent voices, moves them forward in time and records plays. Voices add themselves to a
 * list of raw pointers on construction and must leave it on destruction, since Update and
 * PlayingVoices dereference each entry.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>

#include "engine/audio/SilentAudioVoice.h"

namespace inkway {

std::shared_ptr<SilentAudioBackend> SilentAudioBackend::Create() {
  // The constructor is private, so std::make_shared could not call it.
  return std::shared_ptr<SilentAudioBackend>(new SilentAudioBackend());
}

std::unique_ptr<AudioVoice> SilentAudioBackend::CreateVoice() {
  // Needs the backend to be owned by a shared_ptr already, which Create ensures.
  auto self = std::static_pointer_cast<SilentAudioBackend>(shared_from_this());
  return std::unique_ptr<AudioVoice>(new SilentAudioVoice(std::move(self)));
}

void SilentAudioBackend::Update(double deltaSeconds) {
  if (deltaSeconds <= 0.0) return;
  for (auto* voice : voices) voice->Advance(deltaSeconds);
}

int SilentAudioBackend::PlayingVoices() const {
  return static_cast<int>(
      std::count_if(voices.begin(), voices.end(), [](const auto* v) { return v->IsPlaying(); }));
}

void SilentAudioBackend::NotifyPlay(const AudioPlayEvent& event) {
  plays.push_back(event);
  AudioBackend::NotifyPlay(event);
}

void SilentAudioBackend::Unregister(SilentAudioVoice* voice) {
  voices.erase(std::remove(voices.begin(), voices.end(), voice), voices.end());
}

}  // namespace inkway
