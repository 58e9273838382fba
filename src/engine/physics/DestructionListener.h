#pragma once
#include <box2d/box2d.h>

namespace inkway {

// Box2D destroys a body's fixtures and joints with the body; this tells the
// colliders and joints that owned them.
class DestructionListener : public b2DestructionListener {
 public:
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture* fixture) override;
};

}  // namespace inkway
