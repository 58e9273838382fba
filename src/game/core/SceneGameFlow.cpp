/*
 * Forwards the game flow interface to the scene's single instances: the game controller, the level
 * manager, the UI controller and the stroke ghost. Each call looks its target up anew and no
 * pointer is kept between calls. The free function GameFlow is the way in: it asks the current
 * registry's services, which return a wired flow or else the shared one.
 */
#include "game/core/SceneGameFlow.h"

#include "game/common/GameServices.h"
#include "game/common/Registry.h"
#include "game/core/GameController.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/drawing/StrokeGhost.h"
#include "game/ui/UIController.h"

namespace inkway::game {

namespace {
// Dereferences without a test, so the game controller must exist before any call that goes through
// here.
GameController& Game() {
  return *GameController::Instance();
}
}  // namespace

// A flow set in gameFlow takes precedence, which lets the callers of GameFlow run against another
// implementation.
IGameFlow& GameServices::Flow() const {
  if (gameFlow) return *gameFlow;
  return SceneGameFlow::Shared();
}

IGameFlow& GameFlow() {
  return Registry::Current().services.Flow();
}

SceneGameFlow& SceneGameFlow::Shared() {
  // Created on first use and kept until the program ends, so the returned reference stays valid.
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
// Writes a public field of the controller directly, unlike the neighbouring setters.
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
bool SceneGameFlow::HintByAdvert() const {
  return Game().HintByAdvert();
}
bool SceneGameFlow::HintShown() const {
  return StrokeGhost::Instance()->hintShown();
}
// Returns the index as it stands and, unlike getIndexLevel, never loads the saved one.
int SceneGameFlow::indexLevel() const {
  return LevelManager::Instance()->indexLevel();
}
void SceneGameFlow::SetIndexLevel(int value) {
  LevelManager::Instance()->SetIndexLevel(value);
}
void SceneGameFlow::SetPlayed(bool value) {
  Game().SetPlayed(value);
}
void SceneGameFlow::CheckWin() {
  Game().CheckWin();
}
void SceneGameFlow::PlusCoin(int value) {
  Game().PlusCoin(value);
}
int SceneGameFlow::coinReward() const {
  return Game().coinReward();
}
int SceneGameFlow::coinWatchAds() const {
  return Game().coinWatchAds();
}
float SceneGameFlow::speedCar() const {
  return Game().speedCar();
}
// The first call may read the saved level and change the index in play.
int SceneGameFlow::getIndexLevel() {
  return LevelManager::Instance()->getIndexLevel();
}
void SceneGameFlow::StartLevel() {
  LevelManager::Instance()->StartLevel();
}
void SceneGameFlow::ResetLostLevel(ResetReason reason) {
  LevelManager::Instance()->ResetLostLevel(reason);
}
bool SceneGameFlow::PlayLevel(int index) {
  return LevelManager::Instance()->PlayLevel(index);
}
void SceneGameFlow::ActiveTutorial(bool value) {
  // There may be no current level, for instance before the first one is built; the call then does
  // nothing.
  if (Level* level = LevelManager::Instance()->curLevel()) level->ActiveTutorial(value);
}
// The list is returned by value, so a caller can go through it even if the level changes its own.
// With no level it is empty.
std::vector<Ref<CarController>> SceneGameFlow::CurrentCars() const {
  if (Level* level = LevelManager::Instance()->curLevel()) return level->lstCar();
  return {};
}
// Follows the same rule as CurrentCars: a separate list, empty when no level is current.
std::vector<Ref<Obstacles>> SceneGameFlow::CurrentObstacles() const {
  if (Level* level = LevelManager::Instance()->curLevel()) return level->lstObstacle();
  return {};
}

}  // namespace inkway::game
