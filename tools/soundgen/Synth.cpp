/*
 * Provides the synthesis core: a sample buffer, seeded noise, additive notes, two filters,
 * whole-buffer processing and a WAV writer. Sources mix into a Buffer through Add, which decides
 * whether samples past the end wrap or vanish. The processing functions then rewrite the buffer in
 * place, and WriteWav clamps and converts it to 16 bits. Filters and the random generator carry
 * state between calls, so they must be fed one sample at a time in playing order.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace inkway::soundgen {

// Note 69 is 440 Hz and each 12 steps double the frequency, so 81 gives 880 Hz.
double MidiToHz(double note) {
  return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

Buffer::Buffer(int rate, double seconds, bool loops)
    : rate(rate), loops(loops), data(static_cast<std::size_t>(std::lround(seconds * rate)), 0.0) {}

std::size_t Buffer::Index(double seconds) const {
  return static_cast<std::size_t>(std::max(0.0, std::round(seconds * rate)));
}

// In an 8 s loop at 22050 Hz, which has 176400 samples, index 176500 lands on sample 100. The
// modulo requires a looping buffer to hold at least one sample.
void Buffer::Add(std::size_t index, double value) {
  if (loops) {
    data[index % data.size()] += value;
  } else if (index < data.size()) {
    data[index] += value;
  }
}

double Rng::Uniform() {
  // A zero state would stay zero through these shifts, which is why the constructor replaces a
  // zero seed. The top 53 bits, scaled by 2^-53, fill a double's precision without reaching 1.
  state ^= state << 13;
  state ^= state >> 7;
  state ^= state << 17;
  return static_cast<double>(state >> 11) * (1.0 / 9007199254740992.0);
}

void AddNote(Buffer& out, double start, double hz, double hold, const Timbre& timbre, double amp) {
  const double nyquist = out.rate * 0.45;
  double longest = 0.0;
  for (const auto& p : timbre.partials) longest = std::max(longest, p.decay);
  // A decaying note is over once its slowest partial is 60 dB down.
  double length = hold + timbre.release * 7.0;
  // Seven time constants leave e^-7, about 0.0009 or -61 dB. The longest decay limits the whole
  // note, so a timbre mixing decaying partials with sustained ones would have the latter cut off
  // there too.
  if (longest > 0.0) length = std::min(length, longest * 7.0);
  const std::size_t first = out.Index(start);
  const std::size_t count = static_cast<std::size_t>(length * out.rate);
  const int voices = timbre.detune > 0.0 ? 2 : 1;
  for (int v = 0; v < voices; ++v) {
    const double base = hz * (v == 0 ? 1.0 : 1.0 + timbre.detune);
    const double voiceAmp = amp / voices;
    for (const auto& p : timbre.partials) {
      // Partials near or above half the sample rate would fold back as false low tones, so they
      // are left out.
      if (base * p.ratio >= nyquist) continue;
      double phase = 0.0;
      for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / out.rate;
        double env = timbre.attack > 0.0 ? std::min(1.0, t / timbre.attack) : 1.0;
        if (p.decay > 0.0) env *= std::exp(-t / p.decay);
        if (t > hold) env *= std::exp(-(t - hold) / std::max(timbre.release, 1e-4));
        // Vibrato fades in over 0.15 s, so a note starts on pitch and short notes barely waver.
        const double vib = 1.0 + timbre.vibratoDepth * std::sin(kTau * timbre.vibratoHz * t) *
                                     std::min(1.0, t / 0.15);
        phase += kTau * base * p.ratio * vib / out.rate;
        out.Add(first + i, voiceAmp * p.amp * env * std::sin(phase));
      }
    }
  }
}

double Svf::Process(double in, double cutoffHz) {
  // The cap at a sixth of the rate keeps f at or below 2 * sin(pi / 6) = 1, where the filter stays
  // stable. The update order matters: low uses the previous band, high the new low, and band the
  // new high.
  const double f = 2.0 * std::sin(3.141592653589793 * std::min(cutoffHz, rate / 6.0) / rate);
  low += f * band;
  high = in - low - damping * band;
  band += f * high;
  return low;
}

OnePole::OnePole(int rate, double cutoffHz)
    : coefficient(1.0 - std::exp(-kTau * cutoffHz / rate)) {}

// Moves state a fixed share of the way to the input, about 0.3 for 2500 Hz at 44100. High calls
// this too, so use one of the two per sample or the filter advances twice.
double OnePole::Low(double in) {
  state += coefficient * (in - state);
  return state;
}

void RemoveDc(Buffer& buffer, double cutoffHz) {
  OnePole dc(buffer.rate, cutoffHz);
  for (auto& s : buffer.data) s = dc.High(s);
}

void SoftClip(Buffer& buffer, double drive) {
  // Dividing by tanh(drive) maps an input of 1 to 1. Louder input can still end slightly above 1,
  // and quiet input is raised, about 2.5 times for a drive of 2.5.
  const double norm = std::tanh(drive);
  for (auto& s : buffer.data) s = std::tanh(s * drive) / norm;
}

void Normalize(Buffer& buffer, double peakDb) {
  double peak = 0.0;
  for (double s : buffer.data) peak = std::max(peak, std::abs(s));
  // Silence has no peak to scale from, and dividing by it would fill the buffer with invalid
  // values.
  if (peak <= 0.0) return;
  const double gain = std::pow(10.0, peakDb / 20.0) / peak;
  for (auto& s : buffer.data) s *= gain;
}

void FadeOut(Buffer& buffer, double seconds) {
  const std::size_t n = std::min(buffer.data.size(), buffer.Index(seconds));
  for (std::size_t i = 0; i < n; ++i) {
    // Works backwards from the last sample, which is multiplied by zero; halfway through the fade
    // the gain is 0.25.
    const double g = static_cast<double>(i) / static_cast<double>(n);
    buffer.data[buffer.data.size() - 1 - i] *= g * g;
  }
}

namespace {

void Put32(std::ofstream& out, std::uint32_t v) {
  const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 24)};
  out.write(b, 4);
}

void Put16(std::ofstream& out, std::uint16_t v) {
  const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
  out.write(b, 2);
}

}  // namespace

void WriteWav(const std::filesystem::path& path, const Buffer& buffer) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path.string());
  const auto dataBytes = static_cast<std::uint32_t>(buffer.data.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size excludes its own 8-byte header: 4 bytes for WAVE, 24 for the format chunk and 8
  // for the data header make 36. One second at 44100 Hz gives 88200 data bytes and 88236 here.
  Put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<std::uint32_t>(buffer.rate));
  Put32(out, static_cast<std::uint32_t>(buffer.rate * 2));
  Put16(out, 2);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, dataBytes);
  for (double s : buffer.data) {
    // Without the clamp, a sample beyond full scale would not fit in 16 bits and would flip sign
    // as a loud click.
    const double clamped = std::clamp(s, -1.0, 1.0);
    Put16(out,
          static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0))));
  }
  if (!out) throw std::runtime_error("failed writing " + path.string());
}

}  // namespace inkway::soundgen
