/*
 * Caches the object's own rigid body in rb when it is created.
 */
#include "game/drawing/PointCheck.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace inkway::game {

void PointCheck::OnCreated() {
  rb = gameObject()->GetComponent<Rigidbody2D>();
}

}  // namespace inkway::game
