/*
 * The category bits hold a plain layer number, which Box2D's usual mask test would misread, so the
 * matrix in Physics2D decides.
 */
#include "engine/physics/LayerContactFilter.h"

#include "engine/physics/Physics2D.h"

namespace inkway {

bool LayerContactFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  return Physics2D::LayersCollide(LayerOf(a), LayerOf(b));
}

b2Filter LayerContactFilter::ForLayer(int layer) {
  b2Filter f;
  // Layers wrap at 32: 33 becomes 1.
  f.categoryBits = static_cast<uint16>(layer & 31);
  f.maskBits = 0xFFFF;
  f.groupIndex = 0;
  return f;
}

}  // namespace inkway
