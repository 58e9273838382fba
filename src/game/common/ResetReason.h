#pragma once

namespace inkway::game {

// Why the game reset a level by itself; the banner that explains the reset
// looks its text up by the key.
enum class ResetReason { Thorns, ExplosionArea, CannonBall, Lava, Fall, Pedestrian, Stuck, Tipped };

constexpr const char* ResetReasonKey(ResetReason reason) {
  switch (reason) {
    case ResetReason::Thorns:
      return "thorns";
    case ResetReason::ExplosionArea:
      return "explosionArea";
    case ResetReason::CannonBall:
      return "cannonBall";
    case ResetReason::Lava:
      return "lava";
    case ResetReason::Fall:
      return "fall";
    case ResetReason::Pedestrian:
      return "pedestrian";
    case ResetReason::Stuck:
      return "stuck";
    case ResetReason::Tipped:
      return "tipped";
  }
  return "";
}

}  // namespace inkway::game
