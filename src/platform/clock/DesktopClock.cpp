#include "platform/clock/DesktopClock.h"

#include <ctime>

namespace inkway {
namespace {

DateTime FromTm(const std::tm& tm) {
  // tm_sec may read 60 during a leap second; the rest of the game never expects it.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
          tm.tm_hour,        tm.tm_min,     tm.tm_sec > 59 ? 59 : tm.tm_sec};
}

}  // namespace

DateTime DesktopClock::LocalNow() const {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return FromTm(tm);
}

DateTime DesktopClock::UtcNow() const {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  return FromTm(tm);
}

}  // namespace inkway
