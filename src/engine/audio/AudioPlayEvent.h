#pragma once

#include <string>

namespace inkway {

// What a voice was asked to play; the script mode turns these into sound/theme events.
struct AudioPlayEvent {
  std::string clipName;
  bool loop = false;     // the voice's own clip started in a loop (a theme)
  bool oneShot = false;  // layered over whatever the voice is playing
  float volume = 1.0f;   // effective volume: voice volume times the one-shot scale
  bool muted = false;
};

}  // namespace inkway
