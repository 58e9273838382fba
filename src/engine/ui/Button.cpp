/*
 * Keeps the pressed, hovered and interactable flags in step with pointer events, re-tints the
 * target graphic after each change, and passes clicks to the listeners only while the button is
 * interactable.
 */
#include "engine/ui/Button.h"

#include "engine/scene/GameObject.h"

namespace inkway {

Graphic* Button::Target() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

void Button::ApplyTint() {
  Graphic* g = Target();
  if (!g) return;
  // Disabled wins over the pointer state, and a press shows only while the pointer is still over
  // the button.
  if (!interactable_)
    g->SetTint(disabledColor);
  else if (pressed_ && hovered_)
    g->SetTint(pressedColor);
  else if (hovered_)
    g->SetTint(highlightedColor);
  else
    g->SetTint(normalColor);
}

void Button::SetInteractable(bool on) {
  interactable_ = on;
  // Drops a held press, so enabling the button again does not show it as pressed.
  if (!on) pressed_ = false;
  ApplyTint();
}

void Button::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

void Button::OnPointerEnter(const PointerEventData&) {
  hovered_ = true;
  ApplyTint();
}

void Button::OnPointerExit(const PointerEventData&) {
  hovered_ = false;
  ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&) {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnDeactivated() {
  pressed_ = hovered_ = false;
  ApplyTint();
}

}  // namespace inkway
