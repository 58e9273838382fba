/*
 * Synthesises the short sound effects from sines and noise, without recorded samples. Every public
 * function creates its own buffer at the requested rate, mixes its layers into it, calls Normalize
 * and then FadeOut, and returns it. Layers are summed without regard for full scale, so the level
 * is set once they are all in, and the fade afterwards can lower the peak but not raise it. The
 * random generators have constant seeds, so adding, removing or reordering a draw changes all the
 * noise that follows it in that effect.
 */
#include "Effects.h"

#include <algorithm>
#include <cmath>

#include "Timbres.h"

namespace inkway::soundgen {

namespace {

double Seconds(const Buffer& b, std::size_t i) {
  return static_cast<double>(i) / b.rate;
}

// A struck piece of metal: inharmonic partials that die away at different speeds.
void MetalHit(Buffer& out, double start, double hz, double amp, Rng& rng) {
  // Non-integer ratios keep the partials from fusing into one clear pitch. The random spread below
  // makes each hit differ slightly even at the same hz, and higher partials start weaker and die
  // sooner.
  static const double ratios[] = {1.0, 1.47, 2.09, 2.56, 3.23, 4.11};
  Timbre metal;
  metal.attack = 0.0008;
  metal.release = 0.05;
  for (double r : ratios) {
    metal.partials.push_back({r * rng.Range(0.985, 1.015), rng.Range(0.3, 1.0) / r,
                              rng.Range(0.04, 0.22) / std::sqrt(r)});
  }
  // The hold of 1 s outlasts the partials, whose decays are at most 0.22 s, so the ring ends by
  // their own decay rather than by the release.
  AddNote(out, start, hz, 1.0, metal, amp);
  // The contact itself: a couple of milliseconds of bright noise.
  OnePole body(out.rate, 2500.0);
  const std::size_t first = out.Index(start);
  // At 44100 Hz this is 176 samples, by which point the 1.2 ms decay has brought the noise down to
  // about 4%. Add drops whatever lands past the end, so a hit may start late in the buffer.
  for (std::size_t i = 0; i < out.Index(0.004); ++i) {
    const double t = Seconds(out, i);
    out.Add(first + i, amp * 0.6 * body.High(rng.Signed()) * std::exp(-t / 0.0012));
  }
}

}  // namespace

Buffer ButtonClick(int rate) {
  Buffer out(rate, 0.09);
  Rng rng(11);
  OnePole air(rate, 3000.0);
  double phase = 0.0;
  for (std::size_t i = 0; i < out.data.size(); ++i) {
    const double t = Seconds(out, i);
    // A bubble-like pop: the pitch falls fast while the level dies.
    const double hz = 520.0 + 950.0 * std::exp(-t / 0.009);
    // The phase is accumulated because the pitch moves, from 1470 Hz at t = 0 towards 520 Hz.
    // Computing sin(kTau * hz * t) directly would bend the pitch by the slope of hz as well.
    phase += kTau * hz / rate;
    const double env = (1.0 - std::exp(-t / 0.0007)) * std::exp(-t / 0.016);
    const double tick = air.High(rng.Signed()) * std::exp(-t / 0.0015) * 0.35;
    out.data[i] = env * std::sin(phase) + tick;
  }
  Normalize(out, -4.0);
  FadeOut(out, 0.01);
  return out;
}

Buffer FinishChime(int rate) {
  Buffer out(rate, 1.3);
  const Timbre bell = BellTimbre();
  // With a hold of 0.05 s the bell still rings for 0.05 + 7 * 0.3 = 2.15 s, longer than this
  // buffer. Add discards the excess and the closing fade hides the cut.
  AddNote(out, 0.00, MidiToHz(79), 0.05, bell, 0.8);   // G5
  AddNote(out, 0.13, MidiToHz(84), 0.05, bell, 1.0);   // C6
  AddNote(out, 0.13, MidiToHz(91), 0.05, bell, 0.25);  // G6 on top for sparkle
  Normalize(out, -1.5);
  FadeOut(out, 0.15);
  return out;
}

Buffer WinJingle(int rate) {
  Buffer out(rate, 2.4);
  const Timbre lead = SquareLeadTimbre();
  const Timbre bell = BellTimbre();
  const Timbre bass = PluckBassTimbre();
  // Rising C-major arpeggio into a held chord.
  const int run[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    AddNote(out, 0.09 * i, MidiToHz(run[i]), 0.08, lead, 0.45);
    AddNote(out, 0.09 * i, MidiToHz(run[i] + 12), 0.05, bell, 0.2);
  }
  const double chordAt = 0.40;
  // The lead has no decay of its own, so it sustains for the full 0.9 s hold, while the bells
  // struck with it supply the attack and then ring away.
  for (int note : {84, 88, 91}) AddNote(out, chordAt, MidiToHz(note), 0.9, lead, 0.3);
  for (int note : {84, 88, 91, 96}) AddNote(out, chordAt, MidiToHz(note), 0.1, bell, 0.3);
  AddNote(out, chordAt, MidiToHz(48), 0.6, bass, 0.6);
  // Twinkles drifting down the pentatonic scale as the chord rings out.
  Rng rng(7);
  const int twinkles[] = {100, 98, 96, 93, 91, 88, 86, 84};
  for (int i = 0; i < 8; ++i) {
    // The small random delay keeps the run from sounding mechanical. Levels drop evenly, from 0.18
    // for the first twinkle to 0.18 * 0.44 = 0.079 for the eighth, which starts about 1.22 s in.
    AddNote(out, chordAt + 0.12 + 0.1 * i + rng.Range(0.0, 0.02), MidiToHz(twinkles[i]), 0.03, bell,
            0.18 * (1.0 - i * 0.08));
  }
  Normalize(out, -1.0);
  FadeOut(out, 0.4);
  return out;
}

Buffer EngineStart(int rate) {
  Buffer out(rate, 1.4);
  Rng rng(23);
  Svf tone(rate, 2.2);
  OnePole rumble(rate, 400.0);
  double phase = 0.0;
  for (std::size_t i = 0; i < out.data.size(); ++i) {
    const double t = Seconds(out, i);
    // Starter turns over briefly, the engine catches, revs up, then settles to drive.
    double hz;
    double level;
    if (t < 0.16) {
      hz = 14.0 + 10.0 * t;
      level = 0.45;
    } else {
      // Both curves start from zero, so revving and settling blend in without a step. The pitch
      // climbs from 32 Hz to about 106 Hz at 0.65 s, then heads for 32 + 78 - 26 = 84 Hz, while
      // the level heads for 0.8.
      const double rev = 1.0 - std::exp(-(t - 0.16) / 0.16);
      const double settle = t > 0.65 ? (1.0 - std::exp(-(t - 0.65) / 0.18)) : 0.0;
      hz = 32.0 + 78.0 * rev - 26.0 * settle;
      level = 0.6 + 0.4 * rev - 0.2 * settle;
    }
    // Phase counts cycles here, not radians, and is wrapped into 0 to 1. One variable serves both
    // the starter and running stages, so the firing cycle carries on across the switch at 0.16 s.
    phase += hz / rate;
    phase -= std::floor(phase);
    // Each firing is a sharp pressure pulse; the saw underneath gives the growl.
    const double firing = std::exp(-phase * 7.0);
    const double saw = 2.0 * phase - 1.0;
    const double exhaust = rumble.Low(rng.Signed()) * 3.0 * firing;
    const double raw = 0.9 * firing + 0.35 * saw + exhaust;
    double v = tone.Process(raw, 180.0 + hz * 9.0);
    const double attack = std::min(1.0, t / 0.01);
    out.data[i] = v * level * attack;
  }
  // The firing pulses are one-sided, so the offset has to go before SoftClip, or the two halves of
  // the wave would be squashed unequally. Normalize follows because clipping changes the peak.
  RemoveDc(out);
  SoftClip(out, 2.5);
  Normalize(out, -1.5);
  FadeOut(out, 0.35);
  return out;
}

Buffer Explosion(int rate) {
  Buffer out(rate, 1.8);
  Rng rng(5);
  Svf body(rate, 0.8);
  OnePole crackleTone(rate, 1800.0);
  OnePole brown(rate, 120.0);
  double thumpPhase = 0.0;
  double crackle = 0.0;
  for (std::size_t i = 0; i < out.data.size(); ++i) {
    const double t = Seconds(out, i);
    const double noise = rng.Signed();
    // The blast: noise whose brightness collapses as the fireball expands.
    const double cutoff = 150.0 + 5200.0 * std::exp(-t / 0.14);
    // The same noise sample feeds roar, low, debris and crack, which keeps the layers tied to one
    // blast. The 3 ms rise belongs to the roar; the instant front comes from crack, a linear burst
    // over the first 12 ms.
    const double roar =
        body.Process(noise, cutoff) * std::exp(-t / 0.42) * (1.0 - std::exp(-t / 0.003));
    const double low = brown.Low(noise) * 6.0 * std::exp(-t / 0.6);
    // Chest thump under it.
    const double thumpHz = 38.0 + 80.0 * std::exp(-t / 0.08);
    thumpPhase += kTau * thumpHz / rate;
    const double thump = std::sin(thumpPhase) * std::exp(-t / 0.22) * 0.9;
    // Debris crackling, sparser as it dies down.
    if (t > 0.04 && rng.Uniform() < 0.004 * std::exp(-t / 0.5)) crackle = rng.Range(0.3, 0.8);
    // This is a 4 ms decay written as a per-sample factor. The trigger chance above is also per
    // sample: at 44100 Hz it starts near 176 a second, so another rate would change the density of
    // the crackle.
    crackle *= std::exp(-1.0 / (0.004 * rate));
    const double debris = crackleTone.High(noise) * crackle;
    const double crack = t < 0.012 ? noise * (1.0 - t / 0.012) : 0.0;
    out.data[i] = roar * 1.4 + low + thump + debris * 0.6 + crack * 0.8;
  }
  RemoveDc(out);
  SoftClip(out, 1.8);
  Normalize(out, -1.0);
  FadeOut(out, 0.5);
  return out;
}

Buffer SpikesFalling(int rate) {
  Buffer out(rate, 1.6);
  Rng rng(31);
  // The catch lets go.
  MetalHit(out, 0.0, 1450.0, 0.55, rng);
  // A short whistle of air as they drop.
  Svf whistle(rate, 6.0);
  for (std::size_t i = 0; i < out.Index(0.34); ++i) {
    const double t = Seconds(out, i);
    // The return value is the low-pass output, which is not wanted here; the call advances the
    // filter so that Band() can be read below. The centre glides from 900 to 1750 Hz.
    whistle.Process(rng.Signed(), 900.0 + 2500.0 * t);
    const double env = std::sin(3.141592653589793 * t / 0.34);
    out.Add(i, whistle.Band() * 0.12 * env * env);
  }
  // Landing: a dull thud, then a rattle of spikes bouncing and settling.
  Timbre thud{{{1.0, 1.0, 0.06}, {2.3, 0.3, 0.03}}, 0.002, 0.04};
  AddNote(out, 0.34, 140.0, 0.5, thud, 0.7);
  double at = 0.34;
  double gap = 0.055;
  double amp = 0.8;
  for (int bounce = 0; bounce < 18 && at < 1.2; ++bounce) {
    MetalHit(out, at, rng.Range(1900.0, 3400.0), amp * rng.Range(0.6, 1.0), rng);
    at += gap * rng.Range(0.5, 1.4);
    // Gaps shrink by 7% per bounce from 55 ms and reach the 25 ms floor after eleven, so the
    // rattle speeds up without merging into a buzz.
    gap = std::max(0.025, gap * 0.93);
    amp *= 0.9;
  }
  Normalize(out, -1.0);
  FadeOut(out, 0.25);
  return out;
}

Buffer CarHitsPerson(int rate) {
  Buffer out(rate, 0.8);
  Rng rng(17);
  OnePole soft(rate, 700.0);
  double phase = 0.0;
  for (std::size_t i = 0; i < out.Index(0.35); ++i) {
    const double t = Seconds(out, i);
    const double hz = 45.0 + 70.0 * std::exp(-t / 0.04);
    phase += kTau * hz / rate;
    const double bump = std::sin(phase) * std::exp(-t / 0.09);
    const double smack = soft.Low(rng.Signed()) * 2.5 * std::exp(-t / 0.025);
    out.Add(i, 0.9 * bump + smack);
  }
  // A cartoon squeak: a toy voice that leaps up and falls back.
  double squeakPhase = 0.0;
  const double squeakAt = 0.07;
  const double squeakLength = 0.32;
  const std::size_t first = out.Index(squeakAt);
  for (std::size_t i = 0; i < out.Index(squeakLength); ++i) {
    const double t = Seconds(out, i);
    const double rise = std::min(1.0, t / 0.1);
    // The pitch rises from 720 to 1540 Hz in 0.1 s, holds until 0.14 s, then falls to 1120 Hz by
    // the end, with a 24 Hz wobble of 3.5% on top.
    const double fall = t > 0.14 ? (t - 0.14) / (squeakLength - 0.14) : 0.0;
    const double hz =
        (720.0 + 820.0 * rise - 420.0 * fall) * (1.0 + 0.035 * std::sin(kTau * 24 * t));
    squeakPhase += kTau * hz / rate;
    const double env = std::min(1.0, t / 0.012) * std::min(1.0, (squeakLength - t) / 0.06);
    const double voice =
        std::sin(squeakPhase) + 0.35 * std::sin(2 * squeakPhase) + 0.15 * std::sin(3 * squeakPhase);
    out.Add(first + i, 0.42 * env * voice);
  }
  Normalize(out, -1.0);
  FadeOut(out, 0.05);
  return out;
}

}  // namespace inkway::soundgen
