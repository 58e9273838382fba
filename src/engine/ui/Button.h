#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace inkway {

// A pressable element. Clicks come from the event system: a press and a
// release on this same object while it is interactable. The scene builder
// binds the button's purpose with onClick.AddPersistentListener; code that
// adds its own listeners with AddListener may clear them with
// RemoveAllListeners without unbinding the scene's.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IPointerClickHandler {
 public:
  const char* TypeName() const override { return "Button"; }

  Event<> onClick;
  // The graphic tinted for the pressed and disabled looks; the image on the
  // same object when not set.
  Ref<Graphic> targetGraphic;
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{1, 1, 1, 1};
  Color pressedColor{0.82f, 0.82f, 0.82f, 1};
  Color disabledColor{0.7f, 0.7f, 0.7f, 0.55f};

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Interactable and active and enabled: what the event system asks.
  bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }
  bool isPressed() const { return pressed_; }

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerEnter(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;

  // Runs the listeners as a click would, interactable or not (for code and tests).
  void Press() { onClick.Invoke(); }

  void OnActivated() override { ApplyTint(); }
  void OnDeactivated() override;

 private:
  Graphic* Target() const;
  void ApplyTint();

  bool interactable_ = true;
  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace inkway
