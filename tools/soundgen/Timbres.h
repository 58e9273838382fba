#pragma once

#include "Synth.h"

namespace inkway::soundgen {

Timbre BellTimbre();        // glockenspiel: bright, long ring
Timbre SquareLeadTimbre();  // soft chiptune lead with a little vibrato
Timbre PluckBassTimbre();   // round plucked bass
Timbre ChordStabTimbre();   // short off-beat organ stab
Timbre PadTimbre();         // slow, warm, detuned pad
Timbre MusicBoxTimbre();    // tiny tines for the splash arpeggio

}  // namespace inkway::soundgen
