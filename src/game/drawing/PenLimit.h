#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace inkway {
class SpriteRenderer;
}

namespace inkway::game {

// Shows the pen's limits while a stroke is drawn: the tip is drawn as a dot
// in the ink's colour at the end of the line, and turns red when something
// holds it back from the finger (a wall, the ground, thorns, a no-draw area,
// a car); what holds it flashes red too, so a line that stops short is
// understood. Sits on the tip's object.
class PenLimit : public Component {
 public:
  const char* TypeName() const override { return "PenLimit"; }

  Ref<SpriteRenderer> dot;
  Color ink{0.17f, 0.18f, 0.26f, 1};
  Color blocked = Color::Hex(0xE63946);
  // The tip counts as held back this far behind the finger.
  float lagDistance = 0.3f;
  float flashSeconds = 0.35f;

  bool heldBack() const { return heldBack_; }
  // The object that held the tip back last, while it flashes.
  GameObject* flashing() const { return flashed_.Get(); }

  void FixedUpdate() override;
  void Update() override;

 private:
  void Flash(GameObject* blocker);
  void EndFlash();
  bool heldBack_ = false;
  int lagSteps_ = 0;
  Ref<GameObject> flashed_;
  Color flashedColor_{};
  float flashLeft_ = 0;
};

}  // namespace inkway::game
