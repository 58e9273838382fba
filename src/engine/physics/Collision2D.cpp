/*
 * Reads the tag and layer of the other object, or an empty tag and layer 0 without one.
 */
#include "engine/physics/Collision2D.h"

#include "engine/scene/GameObject.h"

namespace inkway {

const std::string& Collision2D::tag() const {
  // Static, because the function returns a reference.
  static const std::string none;
  return gameObject ? gameObject->tag() : none;
}

int Collision2D::layer() const {
  return gameObject ? gameObject->layer() : 0;
}

}  // namespace inkway
