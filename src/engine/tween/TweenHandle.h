#pragma once
#include <cstdint>

namespace inkway {

// Names one tween or sequence: a slot index in the low 24 bits and a serial
// from an ever-increasing counter above it, so the handle of a finished or
// killed entry stays inert and never reaches a later entry in the same slot.
struct TweenHandle {
  uint64_t id = 0;
  constexpr bool operator==(const TweenHandle&) const = default;
  constexpr explicit operator bool() const { return id != 0; }
  constexpr uint32_t Slot() const { return static_cast<uint32_t>(id & 0xFFFFFFu); }
  constexpr uint64_t Serial() const { return id >> 24; }
};

}  // namespace inkway
