/*
 * Moves the fake clock: a relative shift adds seconds to the local time, an absolute one replaces
 * it; UTC follows either way.
 */
#include "platform/clock/FakeClock.h"

namespace inkway {

void FakeClock::Apply(const ClockShift& shift) {
  if (const auto* seconds = std::get_if<std::int64_t>(&shift.change)) {
    Advance(*seconds);
  } else {
    local = std::get<DateTime>(shift.change);
  }
}

bool FakeClock::Shift(std::string_view text) {
  const auto shift = ClockShift::Parse(text);
  if (!shift) return false;
  Apply(*shift);
  return true;
}

}  // namespace inkway
