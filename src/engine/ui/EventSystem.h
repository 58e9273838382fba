#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/PointerEventData.h"

namespace inkway {

class Canvas;

// Turns the pointer into UI events for the topmost raycast target under it.
// Each frame, from its per-frame hook: exit and enter as the element under
// the pointer changes (also while pressed), then press, then release and
// click. An event goes to the first object from the hit element up through
// its parents that handles it, and to every active, enabled handler
// component on that object. A click needs the release over the object that
// took the press. An object whose button is not interactable gets no
// enter, press, release or click, but still blocks what is under it.
//
// The event system never consumes the pointer: code that reads Input
// directly (the drawing) sees every press, on a button or not.
class EventSystem : public Component {
 public:
  const char* TypeName() const override { return "EventSystem"; }

  // The canvas to serve; the scene's first canvas when not set.
  Ref<Canvas> canvas;

  static EventSystem* current();

  void Update() override { Process(); }
  // One round of pointer handling; the per-frame hook calls it.
  void Process();

  // Topmost raycast target under a screen point, or null.
  GameObject* RaycastScreen(Vec2 screenPx) const;
  // Whether the pointer was over a raycast target in the last round.
  bool IsPointerOverGameObject() const { return hovered_.Get() != nullptr; }
  GameObject* hoveredObject() const { return hovered_.Get(); }
  GameObject* pressedObject() const { return pressed_.Get(); }

 private:
  Canvas* FindCanvas() const;
  void UpdateHover(GameObject* hit, const PointerEventData& e);
  void HandlePress(GameObject* hit, PointerEventData& e);
  void HandleRelease(GameObject* hit, PointerEventData& e);

  Ref<GameObject> hovered_;
  Ref<GameObject> pressed_;
  Vec2 pressPosition_{};
  std::vector<Ref<GameObject>> entered_;
};

}  // namespace inkway
