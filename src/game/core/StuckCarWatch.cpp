/*
 * Watches the player cars on each physics step while an attempt runs, and ends it through
 * Explosion when one lies tipped over or every car still on its way stands still. Restart takes a
 * snapshot of the cars on the first watched step; after that FixedUpdate refreshes the mechanism
 * timer, then each car's own timers, and only then judges the group. armed_ drops whenever
 * watching stops or a car is lost, so the next watched step begins from a fresh snapshot.
 */
#include "game/core/StuckCarWatch.h"

#include <cmath>

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/GameController.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/drawing/DrawController.h"
#include "game/obstacles/Bullets.h"
#include "game/obstacles/Obstacles.h"
#include "game/vehicles/CarController.h"

namespace inkway::game {

namespace {

bool PlayerCar(const CarController& car) {
  const GameObject* go = car.gameObject();
  return go->CompareTag("car_red") || go->CompareTag("car_blue");
}

// Folds the rotation into 0 to 180, so leaning either way counts alike: 270 gives 90, 350 gives
// 10.
float TiltDegrees(const CarController& car) {
  float tilt = std::fmod(std::fabs(car.transform()->eulerAngles().z), 360.0f);
  return tilt > 180 ? 360 - tilt : tilt;
}

}  // namespace

bool StuckCarWatch::PresserOnItsWay(const Level& level) const {
  auto moving = [this](const Rigidbody2D* rb) {
    return rb && rb->velocity().Length() >= lyingSpeed;
  };
  for (auto& car : level.lstCar())
    if (car && !PlayerCar(*car) && car->gameObject()->activeInHierarchy() && moving(car->rb.Get()))
      return true;
  for (auto& o : level.lstObstacle())
    if (o && o->bullet && o->bullet->gameObject()->activeInHierarchy() &&
        moving(o->bullet->rb.Get()))
      return true;
  return false;
}

bool StuckCarWatch::Watching() const {
  GameController* game = GameController::Instance();
  return game->played() && !game->finish() && !game->pause() && DrawController::Instance()->drawed;
}

void StuckCarWatch::Restart() {
  cars_.clear();
  buttonsPressed_ = 0;
  // Far above mechanismSeconds, so a new attempt starts with no waiting time granted.
  sinceMechanism_ = 1e9f;
  Level* level = LevelManager::Instance()->curLevel();
  if (!level) return;
  for (auto& car : level->lstCar())
    if (car && PlayerCar(*car)) cars_.push_back({car, car->transform()->position().xy(), 0, 0});
}

void StuckCarWatch::FixedUpdate() {
  // A pause counts as not watching too, so all timers start over after it.
  if (!Watching()) {
    armed_ = false;
    return;
  }
  if (!armed_) {
    Restart();
    armed_ = true;
  }
  const float dt = Time::fixedDeltaTime();
  if (Level* level = LevelManager::Instance()->curLevel()) {
    int pressed = 0;
    bool unpressed = false;
    for (auto& o : level->lstObstacle()) {
      if (!o || !o->IsButton()) continue;
      if (o->actived())
        ++pressed;
      else
        unpressed = true;
    }
    if (pressed > buttonsPressed_ || (unpressed && PresserOnItsWay(*level))) sinceMechanism_ = 0;
    buttonsPressed_ = pressed;
  }
  sinceMechanism_ += dt;
  bool anyOnItsWay = false, allStill = true;
  for (Watched& w : cars_) {
    CarController* car = w.car.Get();
    if (!car || !car->gameObject()->activeInHierarchy() || car->isFinish || !car->isMove) continue;
    anyOnItsWay = true;
    const Vec2 at = car->transform()->position().xy();
    // The anchor moves only once the car is stuckDistance away from it, so slow progress counts:
    // at 0.04 a second, 0.1 is covered in 2.5 seconds, within the 3 allowed. Rocking within that
    // distance keeps adding to still.
    if (Vec2::Distance(at, w.anchor) >= stuckDistance) {
      w.anchor = at;
      w.still = 0;
    } else {
      w.still += dt;
    }
    // Lying there, not rolling through it: a tumble that ends on the wheels
    // is not a loss.
    const bool lying = car->rb && car->rb->velocity().Length() < lyingSpeed &&
                       std::fabs(car->rb->angularVelocity()) < lyingSpin;
    w.tipped = TiltDegrees(*car) > tippedDegrees && lying ? w.tipped + dt : 0;
    if (w.still < stuckSeconds) allStill = false;
    if (w.tipped >= tippedSeconds) {
      armed_ = false;
      car->Explosion(ResetReason::Tipped);
      return;
    }
  }
  // allStill starts out true, so without anyOnItsWay a level whose cars are all home would count
  // as stuck.
  if (anyOnItsWay && allStill && sinceMechanism_ >= mechanismSeconds) {
    for (Watched& w : cars_) {
      CarController* car = w.car.Get();
      if (!car || !car->gameObject()->activeInHierarchy() || car->isFinish || !car->isMove)
        continue;
      armed_ = false;
      car->Explosion(ResetReason::Stuck);
      return;
    }
  }
}

}  // namespace inkway::game
