/*
 * Lets callers read local and UTC time through a replaceable clock.
 */
#pragma once

#include "platform/clock/DateTime.h"

namespace inkway {

class IClock {
 public:
  virtual ~IClock() = default;
  virtual DateTime LocalNow() const = 0;
  virtual DateTime UtcNow() const = 0;
};

}  // namespace inkway
