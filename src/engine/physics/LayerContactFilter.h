#pragma once
#include <box2d/box2d.h>

namespace inkway {

// Box2D's filter bits are 16 wide; the game has 32 layers. Each fixture
// keeps its object's layer in its category bits and this filter looks the
// pair up in the layer collision matrix.
class LayerContactFilter : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  static b2Filter ForLayer(int layer);
  static int LayerOf(const b2Fixture* f) { return f->GetFilterData().categoryBits; }
};

}  // namespace inkway
