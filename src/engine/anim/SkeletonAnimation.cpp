/*
 * Connects a world object to its skeleton: creation builds it, activation registers it with the
 * main AnimationSystem, and drawing sends each vertex from skeleton space through the object's
 * transform and then the given projection.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonDrawing.h"
#include "engine/scene/Transform.h"

namespace inkway {

void SkeletonAnimation::OnCreated() {
  // Passing false keeps a skeleton that was already built, for example by an earlier
  // SetSkeletonData.
  Initialize(false);
}
void SkeletonAnimation::OnActivated() {
  Renderer::OnActivated();
  AnimationSystem::Main().Add(*this);
}

void SkeletonAnimation::OnDeactivated() {
  Renderer::OnDeactivated();
  AnimationSystem::Main().Remove(*this);
}

void SkeletonAnimation::Draw(RenderContext& ctx) {
  // Capturing ctx by reference is enough, because the projection is called only while this draw
  // runs.
  Draw(ctx.gfx, [&ctx](Vec3 world) { return ctx.Project(world); });
}

Vec3 SkeletonAnimation::BoneWorldPosition(const Bone& bone) const {
  return transform()->TransformPoint(Vec3(bone.worldPosition()));
}

float SkeletonAnimation::BoneWorldRotation(const Bone& bone) const {
  const Vec3 s = transform()->lossyScale();
  // A mirrored object turns its bones the other way.
  const float r = (s.x < 0) != (s.y < 0) ? -bone.worldRotation() : bone.worldRotation();
  return transform()->rotation().AngleZDeg() + r;
}

void SkeletonAnimation::Draw(IRenderBackend& gfx, const std::function<Vec2(Vec3)>& project) const {
  if (!skeleton()) return;
  const Transform* t = transform();
  DrawSkeleton(
      *skeleton(), gfx, [&](Vec2 p) { return project(t->TransformPoint(Vec3(p))); }, color);
}

}  // namespace inkway
