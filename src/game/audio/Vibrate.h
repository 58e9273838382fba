#pragma once
#include "engine/scene/Component.h"

namespace inkway {
class IHaptics;
}

namespace inkway::game {

// A stand-alone vibration switch for scene bindings, apart from the saved
// one of the screens. Its flag is shared by every instance and never saved.
class Vibrate : public Component {
 public:
  const char* TypeName() const override { return "Vibrate"; }

  static inline bool IsVibrate = false;
  IHaptics* haptics = nullptr;

  void Start() override;
  void OnVibration();
  void OnandOff();
};

}  // namespace inkway::game
