#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace inkway::soundgen {

constexpr double kTau = 6.283185307179586;

double MidiToHz(double note);

// Mono float signal. A looping buffer wraps whatever runs past its end back to the
// start, so a theme's ringing tails carry over the loop point without a seam.
struct Buffer {
  Buffer(int rate, double seconds, bool loops = false);
  int rate;
  bool loops;
  std::vector<double> data;

  std::size_t Index(double seconds) const;
  void Add(std::size_t index, double value);
  double Seconds() const { return static_cast<double>(data.size()) / rate; }
};

// Deterministic noise: the same build writes the same files every time.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  double Uniform();  // [0, 1)
  double Signed() { return Uniform() * 2.0 - 1.0; }
  double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

 private:
  std::uint64_t state;
};

struct Partial {
  double ratio;
  double amp;
  double decay;  // seconds to fall to 1/e; 0 holds the level until release
};

struct Timbre {
  std::vector<Partial> partials;
  double attack = 0.005;
  double release = 0.05;
  double vibratoHz = 0.0;
  double vibratoDepth = 0.0;  // fraction of the frequency
  double detune = 0.0;        // a second voice this far sharp (fraction), for width
};

// Additive note: held for `hold` seconds, then released.
void AddNote(Buffer& out, double start, double hz, double hold, const Timbre& timbre, double amp);

// Chamberlin state-variable filter; fine for cut-offs well below a sixth of the rate.
class Svf {
 public:
  Svf(int rate, double q) : rate(rate), damping(1.0 / q) {}
  // Returns the low-pass output; Band() and High() give the other two.
  double Process(double in, double cutoffHz);
  double Band() const { return band; }
  double High() const { return high; }

 private:
  int rate;
  double damping;
  double low = 0.0, band = 0.0, high = 0.0;
};

class OnePole {
 public:
  OnePole(int rate, double cutoffHz);
  double Low(double in);
  double High(double in) { return in - Low(in); }

 private:
  double coefficient;
  double state = 0.0;
};

// High-pass well below hearing: pulse-shaped sources would otherwise sit off centre.
void RemoveDc(Buffer& buffer, double cutoffHz = 20.0);
void SoftClip(Buffer& buffer, double drive);
void Normalize(Buffer& buffer, double peakDb);
void FadeOut(Buffer& buffer, double seconds);
void WriteWav(const std::filesystem::path& path, const Buffer& buffer);

}  // namespace inkway::soundgen
