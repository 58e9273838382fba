#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace inkway {

class Bone;
class SkeletonAnimation;

// Lets a bone of an animated skeleton drive the kinematic Rigidbody2D on this
// object: each fixed step the body is moved (a physics move, never a
// teleport) to where the bone is, so an animated spring plate pushes a car
// for real. The body's type is left as set; a kinematic body is what pushes
// without being pushed back.
class BoneBody : public Component {
 public:
  const char* TypeName() const override { return "BoneBody"; }

  Ref<SkeletonAnimation> skeleton;
  std::string boneName;
  // Turn the body with the bone as well.
  bool followRotation = true;

  void FixedUpdate() override;
};

}  // namespace inkway
