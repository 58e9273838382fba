#pragma once

#include "platform/clock/IClock.h"

namespace inkway {

// The machine's clock and time zone.
class DesktopClock : public IClock {
 public:
  DateTime LocalNow() const override;
  DateTime UtcNow() const override;
};

}  // namespace inkway
