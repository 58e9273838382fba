/*
 * Records vibration lengths in call order, after Vibrate has raised negative ones to 0.
 */
#pragma once

#include <vector>

#include "platform/haptics/IHaptics.h"

namespace inkway {

class FakeHaptics : public IHaptics {
 public:
  const std::vector<int>& Requests() const { return requests; }

 protected:
  void OnVibrate(int ms) override { requests.push_back(ms); }

 private:
  std::vector<int> requests;
};

}  // namespace inkway
