/*
 * Forwards each game-flow operation to the game controller, the level manager or the UI
 * controller. Each is looked up through Instance() at the time of the call and used without a null
 * check, so all three must exist before their operations are called.
 */
#include "game/services/SceneGameFlow.h"

#include "game/common/GameServices.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/ui/UIController.h"

namespace inkway::game {

namespace {
GameController& Game() {
  return *GameController::Instance();
}
}  // namespace

// A flow set in gameFlow takes precedence; the scene-backed one is the fallback, so callers always
// get a usable reference.
IGameFlow& GameServices::Flow() const {
  if (gameFlow) return *gameFlow;
  return SceneGameFlow::Shared();
}

SceneGameFlow& SceneGameFlow::Shared() {
  // Built on the first call and kept until the program exits, so the returned reference stays
  // valid between scenes.
  static SceneGameFlow flow;
  return flow;
}

bool SceneGameFlow::CheckInternetConnection() {
  return UIController::Instance()->CheckInternetConnection();
}
void SceneGameFlow::ActiveContinue(bool active) {
  UIController::Instance()->ActiveContinue(active);
}
bool SceneGameFlow::finish() const {
  return Game().finish();
}
bool SceneGameFlow::pause() const {
  return Game().pause();
}
void SceneGameFlow::SetPause(bool value) {
  Game().SetPause(value);
}
bool SceneGameFlow::played() const {
  return Game().played();
}
void SceneGameFlow::SetCountDowning(bool value) {
  Game().countDowning = value;
}
void SceneGameFlow::SetWatchX2Reward(bool value) {
  Game().SetWatchX2Reward(value);
}
void SceneGameFlow::ResetOver1Min() {
  Game().ResetOver1Min();
}
void SceneGameFlow::NextLevel(bool isSkip) {
  Game().NextLevel(isSkip);
}
void SceneGameFlow::GetCoinX2Reward() {
  Game().GetCoinX2Reward();
}
void SceneGameFlow::GetCoinWatchAds() {
  Game().GetCoinWatchAds();
}
void SceneGameFlow::ShowHint() {
  Game().ShowHint();
}
int SceneGameFlow::indexLevel() const {
  return LevelManager::Instance()->indexLevel();
}
void SceneGameFlow::SetIndexLevel(int value) {
  LevelManager::Instance()->SetIndexLevel(value);
}

}  // namespace inkway::game
