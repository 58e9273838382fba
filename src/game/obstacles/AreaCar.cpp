/*
 * Explodes the car whose CarController sits on the entering collider's own object; parents are not
 * searched.
 */
#include "game/obstacles/AreaCar.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "game/vehicles/CarController.h"

namespace inkway::game {

void AreaCar::OnTriggerEnter(Collider2D& other) {
  if (auto* car = other.gameObject()->GetComponent<CarController>()) car->Explosion(reason);
}

}  // namespace inkway::game
