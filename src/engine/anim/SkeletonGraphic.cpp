/*
 * Ties a UI element to its skeleton: it is built on creation, registered with the main
 * AnimationSystem while active, and drawn through the element's transform and the canvas mapping.
 */
#include "engine/anim/SkeletonGraphic.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonDrawing.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIDrawContext.h"

namespace inkway {

void SkeletonGraphic::OnCreated() {
  Initialize(false);
}
void SkeletonGraphic::OnActivated() {
  AnimationSystem::Main().Add(*this);
}
void SkeletonGraphic::OnDeactivated() {
  AnimationSystem::Main().Remove(*this);
}

void SkeletonGraphic::OnDraw(const UIDrawContext& ctx) const {
  // Without data there is no skeleton, and the element draws nothing.
  if (!skeleton()) return;
  const Transform* t = transform();
  DrawSkeleton(
      *skeleton(), ctx.backend, [&](Vec2 p) { return ctx.ToScreen(t->TransformPoint(Vec3(p))); },
      drawColor());
}

}  // namespace inkway
