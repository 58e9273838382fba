/*
 * Gathers the cars and obstacles of the running scene into lists and puts them back to their
 * starting state on a reset. Init fills both lists by searching the whole scene, so the objects
 * must exist before it is called; later resets work from those lists.
 */
#include "game/core/Level.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/common/TweenControl.h"
#include "game/core/GameController.h"
#include "game/drawing/DrawController.h"
#include "game/obstacles/Obstacles.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsController.h"
#include "game/ui/UIController.h"
#include "game/vehicles/CarController.h"

namespace inkway::game {

void Level::OnCreated() {
  _posCarRedBegin = transform()->Find("posCarRed");
  _posCarBlueBegin = transform()->Find("posCarBlue");
}

void Level::Init() {
  GetAllCar();
  GetAllObstacle();
  UIController::Instance()->ShowBtnShop(true);
}

void Level::GetAllCar() {
  GameController* game = GameController::Instance();
  _lstCar.clear();
  for (CarController* car : scene()->FindObjectsOfType<CarController>()) {
    Transform* parent = car->transform()->parent();
    // A car without a parent, or under an inactive one, gets no speed or torque and is left out of
    // later resets.
    if (!parent || !parent->gameObject()->activeInHierarchy()) continue;
    car->SetSpeedF(game->speedCar());
    car->SetTorqueF(game->torqueCar());
    _lstCar.emplace_back(car);
  }
}

void Level::GetAllObstacle() {
  _lstObstacle.clear();
  for (Obstacles* o : scene()->FindObjectsOfType<Obstacles>()) _lstObstacle.emplace_back(o);
}

void Level::ActiveTutorial(bool value) {
  if (hasTutorial && tutorial) tutorial->SetActive(value);
}

void Level::ResetCars() {
  // Covers a reset before Init, or one where the earlier search found no car.
  if (_lstCar.empty()) GetAllCar();
  for (auto& car : _lstCar) {
    if (!car) continue;
    // Cancelled before the reset, so a delayed call from the previous attempt cannot act on the
    // restored car.
    TweenControl::GetInstance()->KillTween(car->transform());
    car->Reset();
  }
}

void Level::OnResetLevel(bool hasAds) {
  UIController::Instance()->ShowBtnShop(true);
  DrawController::Instance()->Reset();
  ResetCars();
  for (auto& obstacle : _lstObstacle) {
    if (!obstacle) continue;
    TweenControl::GetInstance()->KillTween(obstacle->transform());
    obstacle->Reset();
  }
  if (hasAds && AdManager::instance) AdManager::instance->showInterstitial();
  if (hasTutorial && tutorial) tutorial->SetActive(true);
  // A reset counts as a level ended without a win; CheckWin logs the same event with true.
  if (AnalyticsController::instance) AnalyticsController::instance->LogEndLevel(false);
}

}  // namespace inkway::game
