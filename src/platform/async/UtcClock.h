#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace inkway {

class IClock;

// The services stamp records with UTC time taken from here, so a scripted run can move the
// clock without touching the machine's.
using UtcClock = std::function<std::chrono::system_clock::time_point()>;

UtcClock SystemUtcClock();
// The game's clock (which a script can move) as a UtcClock; the clock must outlive it.
UtcClock UtcClockFrom(const IClock& clock);

// ISO 8601 with milliseconds and a trailing Z, e.g. 2026-12-23T12:00:00.250Z.
std::string FormatUtcIso(std::chrono::system_clock::time_point time);

}  // namespace inkway
