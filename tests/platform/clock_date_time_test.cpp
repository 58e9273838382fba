/*
 * Tests the date arithmetic and the clocks that use it. DateTime converts between text, calendar
 * fields and seconds since 1970, ClockShift reads a move as either a number of seconds or an
 * absolute date, and FakeClock applies such moves on request. DesktopClock is checked only for
 * plausible values. Text that cannot be read gives an empty optional, or false from
 * FakeClock::Shift.
 */
#include <gtest/gtest.h>

#include "platform/clock/ClockShift.h"
#include "platform/clock/DesktopClock.h"
#include "platform/clock/FakeClock.h"

namespace inkway {
namespace {

TEST(DateTimeTest, ParsesWhatItFormatsAndRejectsImpossibleDates) {
  struct Case {
    const char* text;
    std::optional<DateTime> expected;
  };
  // Seconds may be left out, and a bare date means midnight; a single-digit month or trailing
  // characters are refused. 2024 is a leap year, so 29 February exists there but not in 2025.
  const Case cases[] = {
      {"2025-01-11 09:30:00", DateTime{2025, 1, 11, 9, 30, 0}},
      {"2025-01-11T09:30:05", DateTime{2025, 1, 11, 9, 30, 5}},
      {"2025-01-11 09:30", DateTime{2025, 1, 11, 9, 30, 0}},
      {"2024-02-29", DateTime{2024, 2, 29, 0, 0, 0}},
      {"2025-02-29", std::nullopt},
      {"2025-13-01", std::nullopt},
      {"2025-01-11 24:00:00", std::nullopt},
      {"2025-1-11", std::nullopt},
      {"2025-01-11 09:30:00Z", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(DateTime::Parse(c.text), c.expected) << c.text;
  EXPECT_EQ(DateTime({2025, 1, 11, 9, 30, 0}).Format(), "2025-01-11 09:30:00");
}

TEST(DateTimeTest, SecondArithmeticCrossesDaysMonthsAndYears) {
  const DateTime newYearsEve{2024, 12, 31, 23, 59, 30};
  EXPECT_EQ(newYearsEve.AddSeconds(45), (DateTime{2025, 1, 1, 0, 0, 15}));
  // Two hours before 01:00 on 1 March is 23:00 on the leap day.
  EXPECT_EQ(DateTime({2024, 3, 1, 1, 0, 0}).AddSeconds(-2 * 3600),
            (DateTime{2024, 2, 29, 23, 0, 0}));
  EXPECT_EQ(DateTime({1970, 1, 1, 0, 0, 0}).ToSeconds(), 0);
  // Times before 1970 count down from zero.
  EXPECT_EQ(DateTime({1969, 12, 31, 23, 59, 59}).ToSeconds(), -1);
  EXPECT_EQ(DateTime::FromSeconds(1736587800), (DateTime{2025, 1, 11, 9, 30, 0}));
}

TEST(ClockShiftTest, ParsesRelativeAndAbsoluteShifts) {
  struct Case {
    const char* text;
    std::optional<std::variant<std::int64_t, DateTime>> expected;
  };
  // A relative shift needs a sign and a unit after each number, and its parts add up: +1h30m is
  // 3600 + 1800 = 5400. A number too large for the 64-bit count is refused, not wrapped.
  const Case cases[] = {
      {"+4h", std::int64_t{4 * 3600}},
      {"+30m", std::int64_t{30 * 60}},
      {"+10s", std::int64_t{10}},
      {"-30m", std::int64_t{-30 * 60}},
      {"+1d", std::int64_t{86400}},
      {"+1h30m", std::int64_t{5400}},
      {"2025-11-01 08:00:00", DateTime{2025, 11, 1, 8, 0, 0}},
      {"+", std::nullopt},
      {"+4", std::nullopt},
      {"+h", std::nullopt},
      {"+4x", std::nullopt},
      {"4h", std::nullopt},
      {"+99999999999999999999h", std::nullopt},
      {"tomorrow", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto shift = ClockShift::Parse(c.text);
    if (!c.expected) {
      EXPECT_FALSE(shift) << c.text;
    } else {
      ASSERT_TRUE(shift) << c.text;
      EXPECT_EQ(shift->change, *c.expected) << c.text;
    }
  }
}

TEST(FakeClockTest, MovesOnlyWhenToldAndKeepsItsUtcOffset) {
  // The 2 is the number of hours local time is ahead of UTC, so 23:30 local is 21:30 UTC.
  FakeClock clock({2025, 1, 11, 23, 30, 0}, 2);
  EXPECT_EQ(clock.UtcNow(), (DateTime{2025, 1, 11, 21, 30, 0}));
  EXPECT_TRUE(clock.Shift("+1h"));
  EXPECT_EQ(clock.LocalNow(), (DateTime{2025, 1, 12, 0, 30, 0}));
  // A refused shift leaves the time where it was.
  EXPECT_FALSE(clock.Shift("soon"));
  EXPECT_EQ(clock.LocalNow(), (DateTime{2025, 1, 12, 0, 30, 0}));
  // An absolute shift sets the local time, and UTC follows two hours behind.
  EXPECT_TRUE(clock.Shift("2025-11-01 08:00:00"));
  clock.Advance(10);
  EXPECT_EQ(clock.LocalNow(), (DateTime{2025, 11, 1, 8, 0, 10}));
  EXPECT_EQ(clock.UtcNow(), (DateTime{2025, 11, 1, 6, 0, 10}));

  FakeClock utc({2025, 1, 11, 9, 30, 0});
  EXPECT_EQ(utc.UtcNow(), utc.LocalNow());
}

TEST(DesktopClockTest, GivesValidDatesNoMoreThanADayApart) {
  DesktopClock clock;
  const DateTime local = clock.LocalNow();
  const DateTime utc = clock.UtcNow();
  EXPECT_TRUE(local.IsValid()) << local.Format();
  EXPECT_TRUE(utc.IsValid()) << utc.Format();
  // UTC offsets reach 14 hours, so 15 covers them and the moment between the two reads.
  EXPECT_LE(std::llabs(local.ToSeconds() - utc.ToSeconds()), 15 * 3600);
}

}  // namespace
}  // namespace inkway
