/*
 * Turns a vibration request into a fading view offset. OnVibrate records the start and length, and
 * the const queries work everything out from those and the clock, so nothing has to be updated per
 * frame.
 */
#include "platform/haptics/DesktopHaptics.h"

#include <chrono>
#include <cmath>

namespace inkway {
namespace {

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

DesktopHaptics::DesktopHaptics(std::function<double()> now, float amplitudePixels)
    : now(now ? std::move(now) : SteadySeconds), amplitude(amplitudePixels) {}

void DesktopHaptics::OnVibrate(int ms) {
  // A new request replaces a running shake instead of adding to it.
  startedAt = now();
  length = ms / 1000.0;
}

double DesktopHaptics::RemainingSeconds() const {
  const double left = startedAt + length - now();
  return left > 0 ? left : 0;
}

ShakeOffset DesktopHaptics::Offset() const {
  const double t = now();
  const double left = startedAt + length - t;
  if (length <= 0 || left <= 0) return {};
  // Linear fade: with amplitude 6, 100 ms into a 400 ms shake gives 6 * 0.3 / 0.4 = 4.5 pixels.
  const double strength = amplitude * left / length;
  // Two unrelated frequencies, so the view jitters instead of circling.
  constexpr double kTwoPi = 6.283185307179586;
  return {static_cast<float>(strength * std::sin(t * kTwoPi * 31.0)),
          static_cast<float>(strength * std::sin(t * kTwoPi * 23.0 + 1.3))};
}

}  // namespace inkway
