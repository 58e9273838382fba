#pragma once
#include "engine/scene/Component.h"

namespace inkway::game {

// A trigger area that destroys any car body entering it.
class AreaCar : public Component {
 public:
  const char* TypeName() const override { return "AreaCar"; }
  void OnTriggerEnter(Collider2D& other) override;
};

}  // namespace inkway::game
