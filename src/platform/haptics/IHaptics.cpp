/*
 * Clamps a request once, so observer and implementation get the same length.
 */
#include "platform/haptics/IHaptics.h"

namespace inkway {

void IHaptics::Vibrate(int ms) {
  if (ms < 0) ms = 0;
  if (observer) observer(ms);
  OnVibrate(ms);
}

}  // namespace inkway
