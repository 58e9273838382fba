/*
 * Reads a clock change written as text. The first character picks the form: a sign leads to a sum
 * of number-and-unit pairs in seconds, anything else must be a date that DateTime::Parse accepts.
 */
#include "platform/clock/ClockShift.h"

namespace inkway {
namespace {

// Ten years in seconds: beyond this a script is surely mistaken, and the cap
// keeps the sum far from overflow.
constexpr std::int64_t kMaxShift = 10LL * 366 * 86400;

std::int64_t UnitSeconds(char unit) {
  switch (unit) {
    case 'd':
      return 86400;
    case 'h':
      return 3600;
    case 'm':
      return 60;
    case 's':
      return 1;
    default:
      return 0;
  }
}

// Needs non-empty text that starts with a sign. The sign covers the whole sum: "-1h30m" adds 3600
// and 1800 and returns -5400.
std::optional<std::int64_t> ParseRelative(std::string_view text) {
  const std::int64_t sign = text[0] == '-' ? -1 : 1;
  std::int64_t total = 0;
  std::size_t pos = 1;
  if (pos == text.size()) return std::nullopt;
  while (pos < text.size()) {
    std::int64_t number = 0;
    const std::size_t start = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      number = number * 10 + (text[pos] - '0');
      // Checked after each digit, so neither a long number nor its product with 86400 can
      // overflow.
      if (number > kMaxShift) return std::nullopt;
      ++pos;
    }
    // Refuses a unit without digits ("+h") and digits without a unit ("+10").
    if (pos == start || pos == text.size()) return std::nullopt;
    const std::int64_t unit = UnitSeconds(text[pos++]);
    if (unit == 0) return std::nullopt;
    total += number * unit;
    if (total > kMaxShift) return std::nullopt;
  }
  return sign * total;
}

}  // namespace

std::optional<ClockShift> ClockShift::Parse(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text[0] == '+' || text[0] == '-') {
    if (auto seconds = ParseRelative(text)) return ClockShift{*seconds};
    return std::nullopt;
  }
  if (auto absolute = DateTime::Parse(text)) return ClockShift{*absolute};
  return std::nullopt;
}

}  // namespace inkway
