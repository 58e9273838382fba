#pragma once

#include <cstdint>
#include <string_view>

#include "platform/clock/ClockShift.h"
#include "platform/clock/IClock.h"

namespace inkway {

// A clock that moves only when told. UTC is local time minus the offset.
class FakeClock : public IClock {
 public:
  explicit FakeClock(DateTime local = {2025, 1, 1, 12, 0, 0}, int utcOffsetHours = 0)
      : local(local), utcOffsetHours(utcOffsetHours) {}

  DateTime LocalNow() const override { return local; }
  DateTime UtcNow() const override { return local.AddSeconds(-3600LL * utcOffsetHours); }

  void SetLocal(const DateTime& now) { local = now; }
  void SetUtcOffsetHours(int hours) { utcOffsetHours = hours; }
  void Advance(std::int64_t seconds) { local = local.AddSeconds(seconds); }
  void Apply(const ClockShift& shift);
  // False, and the clock unchanged, when the text is not a shift.
  bool Shift(std::string_view text);

 private:
  DateTime local;
  int utcOffsetHours;
};

}  // namespace inkway
