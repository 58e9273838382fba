#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace inkway {
class Button;
}

namespace inkway::game {

// The keyboard beside the finger: R presses the reset button, Escape closes
// the topmost popup the way its own close button does, or, with none open,
// opens the level map. Keys act only where a tap could: not under an
// advert, the no-internet popup, the input blocker or the loading screen.
class KeyShortcuts : public Component {
 public:
  const char* TypeName() const override { return "KeyShortcuts"; }

  struct Popup {
    Ref<GameObject> panel;
    Ref<Button> close;  // none: Escape leaves it up (the no-internet popup)
  };
  // In drawing order, bottom first.
  std::vector<Popup> popups;
  Ref<Button> btnReset;
  // Screens that take every touch while shown.
  std::vector<Ref<GameObject>> blockers;

  void Update() override;
  void Reset();
  void Escape();

 private:
  bool Blocked() const;
  const Popup* Topmost() const;
};

}  // namespace inkway::game
