#pragma once

#include <functional>

#include "platform/haptics/IHaptics.h"

namespace inkway {

struct ShakeOffset {
  float x = 0;
  float y = 0;
};

// A desktop has no motor, so a vibration shakes the view instead: the
// renderer asks for the offset each frame while the shake lasts.
class DesktopHaptics : public IHaptics {
 public:
  // now gives seconds on any steady clock; by default the process's.
  explicit DesktopHaptics(std::function<double()> now = {}, float amplitudePixels = 6.0f);

  double RemainingSeconds() const;
  // Fades from the full amplitude to nothing over the requested length.
  ShakeOffset Offset() const;

 protected:
  void OnVibrate(int ms) override;

 private:
  std::function<double()> now;
  float amplitude;
  double startedAt = 0;
  double length = 0;
};

}  // namespace inkway
