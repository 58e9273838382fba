#pragma once
#include <functional>

#include "engine/anim/SkeletonComponent.h"
#include "engine/render/Renderer.h"

namespace inkway {

class IRenderBackend;

// A skeleton in the game world: the skeleton's space is its object's local
// space, so the object's transform places, turns, scales and mirrors it.
class SkeletonAnimation : public Renderer, public SkeletonComponent {
 public:
  const char* TypeName() const override { return "SkeletonAnimation"; }
  Component& owner() override { return *this; }

  Color color{1, 1, 1, 1};

  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;

  // World position of a bone, or of the object when the bone is unknown.
  Vec3 BoneWorldPosition(const Bone& bone) const;
  float BoneWorldRotation(const Bone& bone) const;

  void Draw(RenderContext& ctx) override;
  // `project` maps world points to backend pixels (the camera's job).
  void Draw(IRenderBackend& gfx, const std::function<Vec2(Vec3 world)>& project) const;
};

}  // namespace inkway
