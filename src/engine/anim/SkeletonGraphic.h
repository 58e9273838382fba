#pragma once

#include "engine/anim/SkeletonComponent.h"
#include "engine/ui/Graphic.h"

namespace inkway {

// A skeleton drawn among the UI elements, in canvas space, in hierarchy
// order like any graphic. It takes no pointer events unless asked.
class SkeletonGraphic : public Graphic, public SkeletonComponent {
 public:
  SkeletonGraphic() { raycastTarget = false; }
  const char* TypeName() const override { return "SkeletonGraphic"; }
  Component& owner() override { return *this; }

  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnDraw(const UIDrawContext& ctx) const override;
};

}  // namespace inkway
