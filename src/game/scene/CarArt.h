#pragma once
#include "engine/core/Math.h"
#include "game/ui/ShapeSprite.h"

namespace inkway::game {

struct CarSkinConfig;
struct CarConfig;

// The shop picture of a car skin: its body outline in the player's colour,
// its details and its wheels, as built for play, fitted into a box 1.6
// times wider than high.
class CarArt {
 public:
  static constexpr float kAspect = 1.6f;
  static UiSprite Icon(const CarSkinConfig& skin, const CarConfig& car, Color tint);
};

}  // namespace inkway::game
