#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace inkway {

// A calendar date and wall-clock time with no time zone attached; the clock
// that produced it says whether it is local or UTC.
struct DateTime {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  auto operator<=>(const DateTime&) const = default;

  bool IsValid() const;
  // "2025-01-11 09:30:00"
  std::string Format() const;
  // Accepts "YYYY-MM-DD HH:MM:SS", a 'T' in place of the space, "YYYY-MM-DD HH:MM"
  // and "YYYY-MM-DD" (midnight). Empty for anything else or an impossible date.
  static std::optional<DateTime> Parse(std::string_view text);

  // Seconds since 1970-01-01 00:00:00 of the same (zone-less) calendar.
  std::int64_t ToSeconds() const;
  static DateTime FromSeconds(std::int64_t seconds);
  DateTime AddSeconds(std::int64_t seconds) const { return FromSeconds(ToSeconds() + seconds); }

  static int DaysInMonth(int year, int month);
};

}  // namespace inkway
