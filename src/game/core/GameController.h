#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"
#include "game/common/Singleton.h"

namespace inkway {
class IClock;
class Button;
class Camera;
}  // namespace inkway

namespace inkway::game {

class CarController;

// The hub of play: state flags, coins and rewards, advancing, skipping and
// resetting levels, interstitial pacing, and the saved progress.
class GameController : public Singleton<GameController> {
 public:
  const char* TypeName() const override { return "GameController"; }

  std::vector<std::string> lstTriggerBullet;

 private:
  bool _finish = false;
  bool _pause = false;
  bool _played = false;
  float _speedCar = 0;
  float _torqueCar = 0;

 public:
  bool cantShowAds = false;

 private:
  bool _watchX2Reward = false;

 public:
  bool countDowning = false;
  float timeResetCountDownAds = 0;

 private:
  int _coinReward = 0;
  int _coinWatchAds = 0;
  int _numWatchAds = 0;

 public:
  // Per skin index: the body outline and colours, the mesh drawn over it and
  // its offset inside the car.
  std::vector<SpritePtr> lstImgCar;
  std::vector<MeshPtr> lstMeshCar;
  std::vector<Vec2> lstPosMesh;
  Ref<GameObject> curCarRed;
  Ref<GameObject> curCarBlue;
  Ref<Button> btnWatchAds;
  Ref<Button> btnX2Reward;

 private:
  bool _loadDone = false;

 public:
  // Set by the scene builder: the local clock for the day key and the
  // camera whose viewport the start may widen.
  IClock* clock = nullptr;
  Ref<Camera> mainCamera;
  // Scene values that have no field of their own in the table above.
  void SetCoinReward(int v) { _coinReward = v; }
  void SetCoinWatchAds(int v) { _coinWatchAds = v; }
  // Coins a hint costs while no advert can pay for it.
  int hintPrice = 0;

  bool watchX2Reward() const { return _watchX2Reward; }
  void SetWatchX2Reward(bool v) { _watchX2Reward = v; }
  bool loadDone() const { return _loadDone; }
  void SetLoadDone(bool v) { _loadDone = v; }
  int coinWatchAds() const { return _coinWatchAds; }
  int coinReward() const { return _coinReward; }
  bool finish() const { return _finish; }
  void SetFinish(bool v) { _finish = v; }
  bool pause() const { return _pause; }
  void SetPause(bool v) { _pause = v; }
  bool played() const { return _played; }
  void SetPlayed(bool v) { _played = v; }
  float speedCar() const { return _speedCar; }
  void SetSpeedCar(float v) { _speedCar = v; }
  float torqueCar() const { return _torqueCar; }
  void SetTorqueCar(float v) { _torqueCar = v; }

  int numWatchAds() const { return _numWatchAds; }

  void OnCreated() override;
  void Start() override;
  void Update() override;

  void CheckWin();
  void PlusCoin(int value);
  void NextLevel(bool isSkip);
  void OnClickSkipLevel();
  void OnClickX2Reward();
  void OnWatchAdsGetCoin();
  // The hint button: an advert unlocks the hint when one can show, else
  // coins do, when the player has enough.
  void OnClickHint();
  void ShowHint();
  bool HintByAdvert() const;
  void GetCoinX2Reward();
  void GetCoinWatchAds();
  void ResetOver1Min();
  void ChangeSkinCar();
  void OnResetLevel();

  // The day key of a local date: day and month with two digits each, then
  // the year ("ddMMyyyy"), so two calendar days never share a key.
  static std::string DayKey(int day, int month, int year);

 private:
  void SetSkinCar(CarController* carControl, int index);
};

}  // namespace inkway::game
