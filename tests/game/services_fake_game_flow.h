/*
 * Stands in for the game so that tests can steer and observe the components without one. Tests
 * write the public fields to choose what the getters answer, and the components' requests are
 * added to a list as text, such as "SetPause true", in the order they arrive. Writing a field
 * directly records nothing, so preparing a test leaves the list untouched.
 */
#pragma once

#include <string>
#include <vector>

#include "game/common/IGameFlow.h"

namespace inkway::test {

// A game flow that keeps the flags the advert component reads and records, in order, every
// change asked of it.
class FakeGameFlow final : public game::IGameFlow {
 public:
  // Not recorded, so connection checks do not appear in the exact call lists that tests compare.
  bool CheckInternetConnection() override { return online; }
  void ActiveContinue(bool active) override { Call("ActiveContinue", active); }
  bool finish() const override { return finishFlag; }
  bool pause() const override { return pauseFlag; }
  // Stored as well as recorded, so that a later pause() answers with what was last set.
  void SetPause(bool value) override {
    pauseFlag = value;
    Call("SetPause", value);
  }
  bool played() const override { return playedFlag; }
  void SetCountDowning(bool value) override { Call("SetCountDowning", value); }
  void SetWatchX2Reward(bool value) override { Call("SetWatchX2Reward", value); }
  void ResetOver1Min() override { calls.push_back("ResetOver1Min"); }
  void NextLevel(bool isSkip) override { Call("NextLevel", isSkip); }
  void GetCoinX2Reward() override { calls.push_back("GetCoinX2Reward"); }
  void GetCoinWatchAds() override { calls.push_back("GetCoinWatchAds"); }
  void ShowHint() override { calls.push_back("ShowHint"); }
  bool HintByAdvert() const override { return true; }
  bool HintShown() const override { return false; }
  int indexLevel() const override { return index; }
  void SetIndexLevel(int value) override {
    index = value;
    calls.push_back("SetIndexLevel " + std::to_string(value));
  }

  void SetPlayed(bool value) override {
    playedFlag = value;
    Call("SetPlayed", value);
  }
  void CheckWin() override { calls.push_back("CheckWin"); }
  void PlusCoin(int value) override { calls.push_back("PlusCoin " + std::to_string(value)); }
  int coinReward() const override { return 0; }
  int coinWatchAds() const override { return 0; }
  float speedCar() const override { return 0; }
  int getIndexLevel() override { return index; }
  void StartLevel() override { calls.push_back("StartLevel"); }
  void ResetLostLevel(game::ResetReason reason) override {
    calls.push_back(std::string("ResetLostLevel ") + game::ResetReasonKey(reason));
  }
  // Reports false and leaves the index as it was; SetIndexLevel is the call that moves it.
  bool PlayLevel(int value) override {
    calls.push_back("PlayLevel " + std::to_string(value));
    return false;
  }
  void ActiveTutorial(bool value) override { Call("ActiveTutorial", value); }
  std::vector<Ref<game::CarController>> CurrentCars() const override { return {}; }
  std::vector<Ref<game::Obstacles>> CurrentObstacles() const override { return {}; }

  // Hands over the list and leaves it empty, so the next check starts from here.
  std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

  bool online = true;
  bool finishFlag = false;
  bool pauseFlag = false;
  bool playedFlag = false;
  // Zero-based: index 4 is reported as level 5 in most event names.
  int index = 0;
  std::vector<std::string> calls;

 private:
  void Call(const char* name, bool value) {
    calls.push_back(std::string(name) + (value ? " true" : " false"));
  }
};

}  // namespace inkway::test
