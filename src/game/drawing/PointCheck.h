#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace inkway {
class Rigidbody2D;
}

namespace inkway::game {

// The tip that chases the finger; the stroke is built from its path.
class PointCheck : public Component {
 public:
  const char* TypeName() const override { return "PointCheck"; }
  Ref<Rigidbody2D> rb;
  void OnCreated() override;
};

}  // namespace inkway::game
