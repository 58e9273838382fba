#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace inkway::game {

// A short sideways shake of a user-interface element, saying "no" without
// words; the element ends where it started.
class Shake : public Component {
 public:
  const char* TypeName() const override { return "Shake"; }

  float seconds = 0.35f;
  // Canvas units at the start; the swing dies away to nothing.
  float amplitude = 18;
  float swingsPerSecond = 14;

  void Play();
  bool playing() const { return left_ > 0; }

  void Update() override;

 private:
  Vec2 home_{};
  float left_ = 0;
};

}  // namespace inkway::game
