#pragma once

#include "game/common/IGameFlow.h"

namespace inkway::game {

// The game flow of the running scene: the game controller, the level manager and the screens,
// each found through its single-instance accessor when asked.
class SceneGameFlow final : public IGameFlow {
 public:
  // The one the advert and analytics components use when the app wires no other.
  static SceneGameFlow& Shared();

  bool CheckInternetConnection() override;
  void ActiveContinue(bool active) override;
  bool finish() const override;
  bool pause() const override;
  void SetPause(bool value) override;
  bool played() const override;
  void SetCountDowning(bool value) override;
  void SetWatchX2Reward(bool value) override;
  void ResetOver1Min() override;
  void NextLevel(bool isSkip) override;
  void GetCoinX2Reward() override;
  void GetCoinWatchAds() override;
  void ShowHint() override;
  bool HintByAdvert() const override;
  bool HintShown() const override;
  void SetPlayed(bool value) override;
  void CheckWin() override;
  void PlusCoin(int value) override;
  int coinReward() const override;
  int coinWatchAds() const override;
  float speedCar() const override;
  int indexLevel() const override;
  void SetIndexLevel(int value) override;
  int getIndexLevel() override;
  void StartLevel() override;
  void ResetLostLevel(ResetReason reason) override;
  bool PlayLevel(int index) override;
  void ActiveTutorial(bool value) override;
  std::vector<Ref<CarController>> CurrentCars() const override;
  std::vector<Ref<Obstacles>> CurrentObstacles() const override;
};

}  // namespace inkway::game
