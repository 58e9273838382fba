#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "platform/clock/DateTime.h"

namespace inkway {

// A change of the fake clock written in a script: relative ("+4h", "-30m",
// "+10s", "+2d", or several at once as "+1h30m") or an absolute local date
// and time as DateTime::Parse reads it.
struct ClockShift {
  std::variant<std::int64_t, DateTime> change;

  static std::optional<ClockShift> Parse(std::string_view text);
};

}  // namespace inkway
