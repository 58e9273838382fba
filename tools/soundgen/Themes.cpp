/*
 * Composes the two looping music tracks by walking a list of chords, one per bar, and mixing each
 * bar's instruments into a looping buffer. Pitched parts go through AddNote, while the drums are
 * synthesised here directly. Times are worked out in seconds from the beat length, and the buffer
 * is a whole number of bars long, so a note ringing past the last bar continues under the first.
 * Clipping and normalising come after all bars are mixed, since wrapped tails can still add to the
 * opening until then.
 */
#include "Themes.h"

#include <cmath>
#include <vector>

#include "Timbres.h"

namespace inkway::soundgen {

namespace {

struct Chord {
  int root;                // bass note
  // SplashTheme indexes these modulo 3, so every chord needs at least three tones, listed low to
  // high for its arpeggio to rise as intended.
  std::vector<int> tones;  // mid-range voicing
};

const Chord kC{48, {60, 64, 67}};
const Chord kG{43, {59, 62, 67}};
const Chord kAm{45, {60, 64, 69}};
const Chord kF{41, {60, 65, 69}};
const Chord kEm{40, {59, 64, 67}};

struct Note {
  double step;    // in eighths from the start of the bar
  double length;  // in eighths
  int pitch;
};

void Kick(Buffer& out, double at, double amp) {
  double phase = 0.0;
  const std::size_t first = out.Index(at);
  for (std::size_t i = 0; i < out.Index(0.3); ++i) {
    const double t = static_cast<double>(i) / out.rate;
    // The pitch drops from 158 Hz towards 48 Hz within a few hundredths of a second, which gives
    // the beat its punch; the accumulated phase keeps that sweep smooth.
    phase += kTau * (48.0 + 110.0 * std::exp(-t / 0.03)) / out.rate;
    out.Add(first + i, amp * std::sin(phase) * std::exp(-t / 0.11));
  }
}

void Snare(Buffer& out, double at, double amp, Rng& rng) {
  Svf band(out.rate, 1.2);
  double phase = 0.0;
  const std::size_t first = out.Index(at);
  for (std::size_t i = 0; i < out.Index(0.25); ++i) {
    const double t = static_cast<double>(i) / out.rate;
    // Run for its effect on the filter state; the band-pass output read below is the rattle, and
    // the faster-dying 190 Hz tone is the drum's body.
    band.Process(rng.Signed(), 3200.0);
    phase += kTau * 190.0 / out.rate;
    const double v =
        band.Band() * 1.6 * std::exp(-t / 0.07) + 0.5 * std::sin(phase) * std::exp(-t / 0.04);
    out.Add(first + i, amp * v);
  }
}

void Hat(Buffer& out, double at, double amp, Rng& rng) {
  OnePole low(out.rate, 6000.0);
  const std::size_t first = out.Index(at);
  for (std::size_t i = 0; i < out.Index(0.06); ++i) {
    const double t = static_cast<double>(i) / out.rate;
    // Subtracting the low-pass part leaves the bright top of the noise, and the 18 ms decay has it
    // down to about 4% when the loop stops.
    out.Add(first + i, amp * low.High(rng.Signed()) * std::exp(-t / 0.018));
  }
}

void Melody(Buffer& out, double barStart, double eighth, const std::vector<Note>& notes,
            const Timbre& timbre, double amp, int transpose = 0) {
  for (const auto& n : notes) {
    // Notes are held for 85% of their written length so that repeated pitches stay distinct. In
    // the gameplay theme an eighth lasts 0.214 s and is held for 0.182 s, after which the timbre's
    // release rings on.
    AddNote(out, barStart + n.step * eighth, MidiToHz(n.pitch + transpose),
            n.length * eighth * 0.85, timbre, amp);
  }
}

}  // namespace

Buffer SplashTheme(int rate) {
  constexpr double kBeat = 0.5;  // 120 beats a minute
  constexpr double kEighth = kBeat / 2;
  constexpr double kBar = kBeat * 4;
  const std::vector<const Chord*> bars = {&kC, &kAm, &kF, &kG};
  Buffer out(rate, kBar * static_cast<double>(bars.size()), true);
  Rng rng(3);
  const Timbre pad = PadTimbre();
  const Timbre box = MusicBoxTimbre();
  const Timbre bass = PluckBassTimbre();
  const Timbre bell = BellTimbre();
  const int arpeggio[] = {0, 1, 2, 3, 4, 2, 1, 3};  // indices into the chord, 3+ an octave up
  for (std::size_t b = 0; b < bars.size(); ++b) {
    const double at = kBar * static_cast<double>(b);
    const Chord& chord = *bars[b];
    // A pad note lasts 1.8 s of hold plus 7 * 0.6 s of release, 6 s in all, so chords overlap
    // softly. The last bar starts at 6 s and its pad wraps 4 s into the next pass.
    for (int tone : chord.tones) AddNote(out, at, MidiToHz(tone), kBar * 0.9, pad, 0.1);
    AddNote(out, at, MidiToHz(chord.root), kBeat * 1.5, bass, 0.35);
    AddNote(out, at + 2 * kBeat, MidiToHz(chord.root + 7), kBeat * 1.5, bass, 0.25);
    for (int s = 0; s < 8; ++s) {
      const int idx = arpeggio[s];
      // Index 0 plays the first tone an octave up and index 3 plays it two octaves up: over the C
      // chord that is 60 + 12 = 72 and 60 + 24 = 84.
      const int pitch = chord.tones[static_cast<std::size_t>(idx % 3)] + 12 * (1 + idx / 3);
      AddNote(out, at + s * kEighth, MidiToHz(pitch), kEighth * 0.5, box, s == 0 ? 0.22 : 0.15);
      Hat(out, at + s * kEighth + kEighth * 0.5, 0.04, rng);
    }
  }
  // A little call at the start of each half.
  AddNote(out, 0.0, MidiToHz(91), 0.05, bell, 0.12);
  AddNote(out, kBar * 2, MidiToHz(89), 0.05, bell, 0.12);
  // Neither step disturbs the loop point, as SoftClip treats each sample alone and Normalize
  // applies one gain. A FadeOut here would leave a dip at every repeat.
  SoftClip(out, 1.1);
  Normalize(out, -2.0);
  return out;
}

Buffer GameplayTheme(int rate) {
  constexpr double kBeat = 60.0 / 140.0;
  constexpr double kEighth = kBeat / 2;
  constexpr double kBar = kBeat * 4;
  const std::vector<const Chord*> bars = {&kC, &kG, &kAm, &kF,  &kC, &kG, &kAm, &kF,
                                          &kF, &kG, &kEm, &kAm, &kF, &kG, &kC,  &kG};
  // One row per entry in bars, looked up by the same index without a check, so both lists must
  // grow together. The lengths in each row add up to eight eighths.
  const std::vector<std::vector<Note>> tune = {
      {{0, 1, 76}, {1, 1, 79}, {2, 2, 84}, {4, 1, 83}, {5, 1, 84}, {6, 2, 79}},
      {{0, 1, 74}, {1, 1, 79}, {2, 2, 83}, {4, 1, 81}, {5, 1, 79}, {6, 2, 74}},
      {{0, 1, 72}, {1, 1, 76}, {2, 2, 81}, {4, 1, 79}, {5, 1, 81}, {6, 2, 76}},
      {{0, 2, 77}, {2, 2, 81}, {4, 1, 79}, {5, 1, 77}, {6, 1, 76}, {7, 1, 74}},
      {{0, 1, 76}, {1, 1, 79}, {2, 2, 84}, {4, 1, 83}, {5, 1, 84}, {6, 2, 79}},
      {{0, 1, 74}, {1, 1, 79}, {2, 2, 83}, {4, 1, 81}, {5, 1, 79}, {6, 2, 74}},
      {{0, 1, 72}, {1, 1, 76}, {2, 2, 81}, {4, 1, 79}, {5, 1, 81}, {6, 2, 76}},
      {{0, 1, 77}, {1, 1, 81}, {2, 1, 84}, {3, 1, 81}, {4, 4, 79}},
      {{0, 3, 81}, {3, 1, 79}, {4, 2, 77}, {6, 2, 81}},
      {{0, 3, 83}, {3, 1, 81}, {4, 2, 79}, {6, 2, 83}},
      {{0, 2, 79}, {2, 2, 76}, {4, 1, 79}, {5, 1, 81}, {6, 2, 83}},
      {{0, 4, 84}, {4, 1, 83}, {5, 1, 81}, {6, 2, 76}},
      {{0, 1, 77}, {1, 1, 81}, {2, 1, 84}, {3, 1, 81}, {4, 1, 77}, {5, 1, 81}, {6, 2, 84}},
      {{0, 2, 86}, {2, 1, 84}, {3, 1, 83}, {4, 2, 79}, {6, 1, 81}, {7, 1, 83}},
      {{0, 3, 84}, {3, 1, 79}, {4, 2, 76}, {6, 2, 79}},
      {{0, 1, 74}, {1, 1, 76}, {2, 1, 77}, {3, 1, 79}, {4, 1, 81}, {5, 1, 83}, {6, 2, 86}},
  };
  Buffer out(rate, kBar * static_cast<double>(bars.size()), true);
  Rng rng(9);
  const Timbre lead = SquareLeadTimbre();
  const Timbre bell = BellTimbre();
  const Timbre bass = PluckBassTimbre();
  const Timbre stab = ChordStabTimbre();
  // Semitones above the chord root: 12 is the octave and 7 the fifth. Negative values are skipped
  // as rests, so this table cannot express notes below the root.
  const int bassLine[8] = {0, -1, 12, 0, 7, -1, 12, 7};  // -1 rests
  for (std::size_t b = 0; b < bars.size(); ++b) {
    const double at = kBar * static_cast<double>(b);
    const Chord& chord = *bars[b];
    for (int s = 0; s < 8; ++s) {
      const double when = at + s * kEighth;
      if (bassLine[s] >= 0) {
        AddNote(out, when, MidiToHz(chord.root + bassLine[s]), kEighth * 0.7, bass, 0.42);
      }
      if (s % 2 == 1) {
        for (int tone : chord.tones) AddNote(out, when, MidiToHz(tone), kEighth * 0.45, stab, 0.09);
      }
      Hat(out, when, s % 2 == 1 ? 0.16 : 0.08, rng);
    }
    // Kicks fall on beats one and three and snares on two and four, while the louder hats and the
    // chord stabs take the off-beats.
    Kick(out, at, 0.75);
    Kick(out, at + 4 * kEighth, 0.75);
    Snare(out, at + 2 * kEighth, 0.32, rng);
    Snare(out, at + 6 * kEighth, 0.32, rng);
    Melody(out, at, kEighth, tune[b], lead, 0.3);
    // The glockenspiel joins for the repeat and the last phrase.
    if ((b >= 4 && b < 8) || b >= 12) Melody(out, at, kEighth, tune[b], bell, 0.1, 12);
  }
  // A snare roll into the top of the loop.
  const double last = kBar * static_cast<double>(bars.size() - 1);
  // Steps count eighths within the last bar, following its regular snare at step 6. The hit at 7.5
  // starts 0.107 s before the end but lasts 0.25 s, so its tail wraps onto the first beat.
  for (double s : {6.5, 7.0, 7.5}) Snare(out, last + s * kEighth, 0.22, rng);
  SoftClip(out, 1.3);
  Normalize(out, -1.5);
  return out;
}

}  // namespace inkway::soundgen
