/*
 * Scales a UI element from two sources: a spring poked by Active(), and a grow or shrink tween
 * chosen by pointer events. Update steps the spring first and then the tween, whose callback
 * writes the same local scale. The pointer handlers drop one tween before the other takes over, so
 * the two do not pull against each other.
 */
#include "game/ui/SpringButton.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"

namespace inkway::game::SimpleTween {

void SpringButton::OnCreated() {
  spring = Spring(1, 100, 10);
}

void SpringButton::Update() {
  spring.Update(Time::deltaTime());
  transform()->SetLocalScale({originScale.x * spring.x, originScale.y * spring.x, 0});
  // The tweens' callback overwrites the spring's scale in the same frame.
  if (down_tweener) down_tweener->Update(Time::unscaledDeltaTime());
  if (up_tweener) up_tweener->Update(Time::unscaledDeltaTime());
}

void SpringButton::UpdateScale(float value) {
  transform()->SetLocalScale({originScale.x * value, originScale.y * value, 0});
}

bool SpringButton::ButtonDisabled() const {
  // An element without a Button counts as enabled.
  const Button* b = gameObject()->GetComponent<Button>();
  return b && !b->IsInteractable();
}

std::unique_ptr<SimpleTweener> SpringButton::Grow() {
  // OutBack overshoots, so the scale passes 1.1 for a moment before settling there.
  return std::make_unique<SimpleTweener>(SimpleTween::Create(
      1, 1.1f, 0.2f, [this](float v) { UpdateScale(v); }, SimpleTween::EaseType::OutBack));
}

std::unique_ptr<SimpleTweener> SpringButton::Shrink() {
  return std::make_unique<SimpleTweener>(SimpleTween::Create(
      1.1f, 1, 0.5f, [this](float v) { UpdateScale(v); }, SimpleTween::EaseType::OutBack));
}

void SpringButton::OnPointerDown(const PointerEventData&) {
  if (ButtonDisabled()) return;
  up_tweener.reset();
  down_tweener = Grow();
  isInteracting = true;
}

void SpringButton::OnPointerUp(const PointerEventData&) {
  if (ButtonDisabled()) return;
  down_tweener.reset();
  // A shrink already running (from sliding off) carries on.
  if (!up_tweener) up_tweener = Shrink();
  isInteracting = false;
}

void SpringButton::OnPointerExit(const PointerEventData&) {
  if (!isInteracting) return;
  // isInteracting stays set, so sliding back on during the same press grows the element again.
  down_tweener.reset();
  up_tweener = Shrink();
}

void SpringButton::OnPointerEnter(const PointerEventData&) {
  if (!isInteracting) return;
  up_tweener.reset();
  down_tweener = Grow();
}

void SpringButton::Active() {
  // From rest at 1, a pull of 0.1 moves the spring to 1.1 at once; Update then brings it back.
  spring.Pull(pullForce, stiffness, dampening);
}

void SpringButton::OnDeactivated() {
  down_tweener.reset();
  up_tweener.reset();
  spring.ResetValue();
  transform()->SetLocalScale({1, 1, 1});
}

}  // namespace inkway::game::SimpleTween
