#include "game/ui/HintButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/GameController.h"
#include "game/drawing/StrokeGhost.h"

namespace inkway::game {

void HintButton::Update() {
  const bool byAdvert = GameController::Instance()->HintByAdvert();
  if (GameObject* g = adBadge.Get(); g && g->activeSelf() != byAdvert) g->SetActive(byAdvert);
  if (GameObject* g = coinBadge.Get(); g && g->activeSelf() == byAdvert) g->SetActive(!byAdvert);
  const bool open = !StrokeGhost::Instance()->hintShown();
  if (Button* b = button.Get(); b && b->interactable() != open) b->SetInteractable(open);
}

}  // namespace inkway::game
