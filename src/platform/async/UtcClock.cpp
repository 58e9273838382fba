/*
 * Builds clocks as callables, one over the system clock and one over a caller's IClock held by
 * reference, and renders time points as UTC text.
 */
#include "platform/async/UtcClock.h"

#include <fmt/format.h>

#include <ctime>

#include "platform/clock/IClock.h"

namespace inkway {

UtcClock SystemUtcClock() {
  return [] { return std::chrono::system_clock::now(); };
}

UtcClock UtcClockFrom(const IClock& clock) {
  return [&clock] {
    return std::chrono::system_clock::time_point(std::chrono::seconds(clock.UtcNow().ToSeconds()));
  };
}

std::string FormatUtcIso(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  const auto millis = time_point_cast<milliseconds>(time);
  const auto secondsPart = time_point_cast<seconds>(millis);
  auto ms = (millis - secondsPart).count();
  auto secs = system_clock::to_time_t(secondsPart);
  // The cast to seconds truncates toward zero, so a time before 1970 leaves negative milliseconds:
  // -250 ms gives second 0 and ms -250, which becomes second -1 and ms 750.
  if (ms < 0) {
    ms += 1000;
    secs -= 1;
  }
  std::tm tm{};
  gmtime_r(&secs, &tm);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", tm.tm_year + 1900, tm.tm_mon + 1,
                     tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
}

}  // namespace inkway
