/*
 * Polls two keys each frame and turns them into button presses or the opening of the map. Both
 * actions ask Blocked first, then look for the topmost open popup.
 */
#include "game/ui/KeyShortcuts.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/common/IGameFlow.h"
#include "game/ui/UIController.h"

namespace inkway::game {

void KeyShortcuts::Update() {
  if (Input::GetKeyDown(KeyCode::R)) Reset();
  if (Input::GetKeyDown(KeyCode::Escape)) Escape();
}

bool KeyShortcuts::Blocked() const {
  // Pause is up while a full-screen advert plays or the network is gone.
  if (GameFlow().pause()) return true;
  for (const Ref<GameObject>& b : blockers)
    if (GameObject* g = b.Get(); g && g->activeInHierarchy()) return true;
  return false;
}

// Searches backwards because the list is bottom first. The result points into popups, so it must
// not outlive a change to that vector.
const KeyShortcuts::Popup* KeyShortcuts::Topmost() const {
  for (auto it = popups.rbegin(); it != popups.rend(); ++it)
    if (GameObject* g = it->panel.Get(); g && g->activeInHierarchy()) return &*it;
  return nullptr;
}

void KeyShortcuts::Reset() {
  if (Blocked() || Topmost()) return;
  Button* b = btnReset.Get();
  if (b && b->IsInteractable() && b->gameObject()->activeInHierarchy()) b->Press();
}

void KeyShortcuts::Escape() {
  if (Blocked()) return;
  if (const Popup* top = Topmost()) {
    // Without a close button the key is still used up, so the map does not open over the popup.
    if (Button* close = top->close.Get()) close->Press();
    return;
  }
  UIController::Instance()->OpenMap();
}

}  // namespace inkway::game
