/*
 * Vibrates on request while a shared flag is on; each Start turns it on again.
 */
#include "game/audio/Vibrate.h"

#include "platform/haptics/IHaptics.h"

namespace inkway::game {

void Vibrate::Start() {
  IsVibrate = true;
}

void Vibrate::OnVibration() {
  if (IsVibrate && haptics) haptics->Vibrate(60);
}

void Vibrate::OnandOff() {
  IsVibrate = !IsVibrate;
}

}  // namespace inkway::game
