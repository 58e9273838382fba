#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace inkway {
class Button;
}

namespace inkway::game {

// Keeps the hint button telling the truth: the advert badge while an advert
// can unlock the hint, the price in coins while none can, and no press once
// the hint is on screen.
class HintButton : public Component {
 public:
  const char* TypeName() const override { return "HintButton"; }

  Ref<Button> button;
  Ref<GameObject> adBadge;
  Ref<GameObject> coinBadge;

  void Update() override;
};

}  // namespace inkway::game
