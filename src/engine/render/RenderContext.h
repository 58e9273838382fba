#pragma once
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"

namespace inkway {

class Transform;

// A drawable's world pose, applied the way Transform::TransformPoint does
// (position + rotation * (scale ⊙ point)) but read from the hierarchy once.
struct WorldPose {
  Vec3 position;
  Quat rotation;
  Vec3 scale{1, 1, 1};
  static WorldPose Of(const Transform& t);
  Vec3 Apply(Vec3 local) const { return position + rotation * Vec3::Scale(scale, local); }
  // True when the pose mirrors (an odd number of negative scales in x and y).
  bool mirrored() const { return (scale.x < 0) != (scale.y < 0); }
};

// What a drawable needs to put itself on screen this frame.
struct RenderContext {
  IRenderBackend& gfx;
  const Camera& camera;
  RectF viewport;  // the camera's pixel rect

  // World point to backend pixels.
  Vec2 Project(Vec3 world) const { return camera.WorldToScreenPoint(world).xy(); }
  // Pixels per world unit at the depth of `world`.
  float PixelsPerUnit(Vec3 world) const;
};

}  // namespace inkway
