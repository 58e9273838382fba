#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace inkway {
class Rigidbody2D;
}

namespace inkway::game {

// The cannon ball: pushed out by its cannon, put back by the cannon's reset.
class Bullets : public Component {
 public:
  const char* TypeName() const override { return "Bullets"; }

  Ref<GameObject> fx_explosion;
  Ref<Rigidbody2D> rb;

  void OnCreated() override;
  void Start() override;
  void Fire(Vec2 force);
  // Back where the level placed it, at rest, with the gravity scale it had.
  void Restore();

 private:
  bool saved = false;
  Vec3 posBegin{};
  Quat rotateBegin{};
  float gravityBegin = 0;
};

}  // namespace inkway::game
