#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "game/ui/SimpleTweener.h"
#include "game/ui/Spring.h"

namespace inkway::game::SimpleTween {

// Gives a UI element a tactile response: a press grows it to 110 % with an
// overshoot, a release or sliding off shrinks it back, and Active() makes it
// wobble on a damped spring.
class SpringButton : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler {
 public:
  const char* TypeName() const override { return "SpringButton"; }

  float pullForce = 0.1f;
  float stiffness = 100;
  float dampening = 10;
  Vec2 originScale{1, 1};
  Spring spring{1, 100, 10};
  bool isInteracting = false;
  std::unique_ptr<SimpleTweener> down_tweener;
  std::unique_ptr<SimpleTweener> up_tweener;

  // Pokes the spring; bound in the scene.
  void Active();

  void OnCreated() override;
  void Update() override;
  void OnDeactivated() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerEnter(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;

 private:
  void UpdateScale(float value);
  // True when the element carries a button that is not enabled for input.
  bool ButtonDisabled() const;
  std::unique_ptr<SimpleTweener> Grow();
  std::unique_ptr<SimpleTweener> Shrink();
};

}  // namespace inkway::game::SimpleTween
