#pragma once
#include <vector>

#include "engine/scene/Object.h"
#include "game/common/ResetReason.h"

namespace inkway::game {

class CarController;
class Obstacles;

// What play, the screens and the advert and analytics components ask of the game flow: the
// game controller's flags, coins and rewards, the level manager's index, level start and resets,
// the current level's cars, obstacles and hint, and the screens' network check and continue
// button. The hub (game/core) implements it; the folders below it reach the hub only through
// it, so none of them includes the hub back, and tests can put a recording flow in its place.
class IGameFlow {
 public:
  virtual ~IGameFlow() = default;

  virtual bool CheckInternetConnection() = 0;
  virtual void ActiveContinue(bool active) = 0;

  virtual bool finish() const = 0;
  virtual bool pause() const = 0;
  virtual void SetPause(bool value) = 0;
  virtual bool played() const = 0;
  virtual void SetPlayed(bool value) = 0;
  virtual void SetCountDowning(bool value) = 0;
  virtual void SetWatchX2Reward(bool value) = 0;
  virtual void ResetOver1Min() = 0;
  virtual void NextLevel(bool isSkip) = 0;
  virtual void GetCoinX2Reward() = 0;
  virtual void GetCoinWatchAds() = 0;
  virtual void ShowHint() = 0;
  // Whether the hint is bought by an advert now (else by coins), and whether it is on show.
  virtual bool HintByAdvert() const = 0;
  virtual bool HintShown() const = 0;
  virtual void CheckWin() = 0;
  virtual void PlusCoin(int value) = 0;
  virtual int coinReward() const = 0;
  virtual int coinWatchAds() const = 0;
  virtual float speedCar() const = 0;

  virtual int indexLevel() const = 0;
  virtual void SetIndexLevel(int value) = 0;
  // The index, read from the saved progress on the first call.
  virtual int getIndexLevel() = 0;
  virtual void StartLevel() = 0;
  virtual void ResetLostLevel(ResetReason reason) = 0;
  // False when the level may not be played now.
  virtual bool PlayLevel(int index) = 0;

  // The level in play; nothing when none is built.
  virtual void ActiveTutorial(bool value) = 0;
  virtual std::vector<Ref<CarController>> CurrentCars() const = 0;
  virtual std::vector<Ref<Obstacles>> CurrentObstacles() const = 0;
};

// The flow of the session running on this thread: the one wired into its
// services, or the running scene's own.
IGameFlow& GameFlow();

}  // namespace inkway::game
