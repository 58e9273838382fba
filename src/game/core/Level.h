#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace inkway::game {

class CarController;
class Obstacles;

// The root of a built level: its start points, its cars and obstacles.
class Level : public Component {
 public:
  const char* TypeName() const override { return "Level"; }

 private:
  std::vector<Ref<CarController>> _lstCar;
  std::vector<Ref<Obstacles>> _lstObstacle;

 public:
  bool hasTutorial = false;
  Ref<GameObject> tutorial;
  // From the level file: the stroke length that earns three stars, and the
  // recorded solution the hint shows.
  float par = 0;
  std::vector<Vec2> solution;

 private:
  Ref<Transform> _posCarRedBegin;
  Ref<Transform> _posCarBlueBegin;

 public:
  virtual const std::vector<Ref<CarController>>& lstCar() const { return _lstCar; }
  virtual const std::vector<Ref<Obstacles>>& lstObstacle() const { return _lstObstacle; }
  virtual Transform* posCarRedBegin() const { return _posCarRedBegin.Get(); }
  virtual Transform* posCarBlueBegin() const { return _posCarBlueBegin.Get(); }

  void OnCreated() override;
  void Init();
  void ActiveTutorial(bool value);
  void ResetCars();
  void OnResetLevel(bool hasAds);

 private:
  void GetAllCar();
  void GetAllObstacle();
};

}  // namespace inkway::game
