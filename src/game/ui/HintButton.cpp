/*
 * Polls the hint state every frame to switch between the two badges and to disable the button once
 * the hint is shown.
 */
#include "game/ui/HintButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/common/IGameFlow.h"

namespace inkway::game {

void HintButton::Update() {
  const bool byAdvert = GameFlow().HintByAdvert();
  if (GameObject* g = adBadge.Get(); g && g->activeSelf() != byAdvert) g->SetActive(byAdvert);
  // The coin badge is the inverse, so equal states mean it is out of date.
  if (GameObject* g = coinBadge.Get(); g && g->activeSelf() == byAdvert) g->SetActive(!byAdvert);
  const bool open = !GameFlow().HintShown();
  if (Button* b = button.Get(); b && b->interactable() != open) b->SetInteractable(open);
}

}  // namespace inkway::game
