#pragma once
#include "engine/scene/Component.h"
#include "game/common/ResetReason.h"

namespace inkway::game {

// A trigger area that destroys any car body entering it.
class AreaCar : public Component {
 public:
  const char* TypeName() const override { return "AreaCar"; }
  // What the banner names when a car is lost here.
  ResetReason reason = ResetReason::ExplosionArea;
  void OnTriggerEnter(Collider2D& other) override;
};

}  // namespace inkway::game
