#pragma once

namespace inkway::game {

// The game-flow operations that advert outcomes act on and the level number that analytics
// reads: the game controller's flags, rewards and level change, the level manager's index, and
// the screens' network check and continue button. Kept behind one small interface so the advert
// and analytics components can be exercised against a recording flow as well as the real one.
class IGameFlow {
 public:
  virtual ~IGameFlow() = default;

  virtual bool CheckInternetConnection() = 0;
  virtual void ActiveContinue(bool active) = 0;

  virtual bool finish() const = 0;
  virtual bool pause() const = 0;
  virtual void SetPause(bool value) = 0;
  virtual bool played() const = 0;
  virtual void SetCountDowning(bool value) = 0;
  virtual void SetWatchX2Reward(bool value) = 0;
  virtual void ResetOver1Min() = 0;
  virtual void NextLevel(bool isSkip) = 0;
  virtual void GetCoinX2Reward() = 0;
  virtual void GetCoinWatchAds() = 0;
  virtual void ShowHint() = 0;

  virtual int indexLevel() const = 0;
  virtual void SetIndexLevel(int value) = 0;
};

}  // namespace inkway::game
