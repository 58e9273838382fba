/*
 * Builds the instrument presets that AddNote plays, listing each partial as frequency ratio, level
 * and decay, followed by attack and release in seconds. Partials with a decay ring away by
 * themselves; those with zero sustain through the hold.
 */
#include "Timbres.h"

namespace inkway::soundgen {

Timbre BellTimbre() {
  return Timbre{{{1.0, 1.0, 0.55},
                 {2.0, 0.45, 0.32},
                 {3.01, 0.22, 0.2},
                 {4.17, 0.14, 0.12},
                 {5.43, 0.08, 0.08}},
                0.0015,
                0.3};
}

Timbre SquareLeadTimbre() {
  // Odd partials suggest a square wave, but weaker than its 1/3, 1/5 and 1/7, which softens the
  // tone.
  Timbre t{{{1.0, 1.0, 0.0}, {3.0, 0.28, 0.0}, {5.0, 0.12, 0.0}, {7.0, 0.05, 0.0}, {2.0, 0.1, 0.0}},
           0.008,
           0.06};
  t.vibratoHz = 5.5;
  t.vibratoDepth = 0.006;
  return t;
}

Timbre PluckBassTimbre() {
  return Timbre{
      {{1.0, 1.0, 0.35}, {2.0, 0.45, 0.18}, {3.0, 0.2, 0.1}, {4.0, 0.1, 0.06}}, 0.004, 0.05};
}

Timbre ChordStabTimbre() {
  return Timbre{
      {{1.0, 1.0, 0.12}, {2.0, 0.35, 0.08}, {3.0, 0.2, 0.06}, {4.0, 0.08, 0.04}}, 0.004, 0.03};
}

Timbre PadTimbre() {
  Timbre t{{{1.0, 1.0, 0.0}, {2.0, 0.3, 0.0}, {3.0, 0.12, 0.0}}, 0.35, 0.6};
  t.detune = 0.004;
  t.vibratoHz = 0.8;
  t.vibratoDepth = 0.002;
  return t;
}

Timbre MusicBoxTimbre() {
  return Timbre{{{1.0, 1.0, 0.5}, {3.0, 0.2, 0.15}, {6.1, 0.05, 0.05}}, 0.001, 0.2};
}

}  // namespace inkway::soundgen
