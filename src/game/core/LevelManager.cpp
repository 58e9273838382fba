/*
 * Runs the life of the level in play: it picks the index, clears the old level, builds the new
 * one, starts it, tests it for a win and resets it. SpawnLevel clears at once and leaves
 * BuildLevel to a delayed call, which reads _indexLevel when it fires. The two cars belong to the
 * game controller and outlive levels, so they are moved out before the old level is deleted and
 * placed into the new one. CheckPassLevel, PlayLevel and CheatLevel change the index.
 */
#include "game/core/LevelManager.h"

#include <charconv>
#include <string>

#include "engine/log/Log.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/common/FunctionCommon.h"
#include "game/common/LevelProgress.h"
#include "game/common/TweenControl.h"
#include "game/core/GameController.h"
#include "game/core/Level.h"
#include "game/drawing/DrawController.h"
#include "game/drawing/StrokeGhost.h"
#include "game/obstacles/Obstacles.h"
#include "game/services/AnalyticsController.h"
#include "game/ui/UIController.h"
#include "game/vehicles/CarController.h"

namespace inkway::game {

namespace {

// Moves the car beside the level container, out of reach of the DeleteAllChild call that follows
// in SpawnLevel.
void LiftCarOut(GameObject* car, Transform* container) {
  if (!car) return;
  car->transform()->SetParent(container->parent(), true);
  if (auto* control = car->GetComponentInChildren<CarController>(true)) control->Reset();
}

// A level without a start for this car hides it; otherwise the car becomes a child of the start
// with zero offset and unit scale.
void PlaceCar(GameObject* car, Transform* start) {
  if (!car) return;
  if (!start) {
    car->SetActive(false);
    return;
  }
  car->transform()->SetParent(start, true);
  car->transform()->SetLocalPosition({0, 0, 0});
  car->transform()->SetLocalScale({1, 1, 1});
  car->SetActive(true);
}

}  // namespace

Level* LevelManager::curLevel() const {
  return _curLevel.Get();
}

void LevelManager::Start() {
  SpawnLevel();
}

// Only the first call reads the saved value; later calls return the index in play.
int LevelManager::getIndexLevel() {
  if (_savedLevelRead) return _indexLevel;
  _savedLevelRead = true;
  int saved = Prefs::GetInt("level", 0);
  _indexLevel = saved;
  // A list shorter than when the index was saved (or a damaged value) must
  // not build past its ends; the saved value stays for a longer list.
  const int last = countLevel() - 1;
  // With 10 levels and a saved 12, last is 9, so index 9 is played and logged as level 10. A
  // negative value gives 0. An empty list skips the correction, and BuildLevel's range check then
  // builds nothing.
  if (last >= 0 && (saved > last || saved < 0)) {
    _indexLevel = saved > last ? last : 0;
    Log::Info("Saved level " + std::to_string(saved) + " is not in the level list; playing level " +
              std::to_string(_indexLevel + 1));
  }
  return _indexLevel;
}

void LevelManager::SpawnLevel() {
  GameController* game = GameController::Instance();
  if (Level* cur = curLevel()) {
    if (cur->posCarRedBegin()) LiftCarOut(game->curCarRed.Get(), transform());
    if (cur->posCarBlueBegin()) LiftCarOut(game->curCarBlue.Get(), transform());
  }
  StrokeGhost::Instance()->Clear();
  FunctionCommon<>::DeleteAllChild(transform());
  TweenControl::GetInstance()->DelayCall(transform(), 0.2f, {this, [this] { BuildLevel(); }});
}

// The index can equal countLevel() after the last level has been passed, and then nothing is
// built.
void LevelManager::BuildLevel() {
  if (_indexLevel < 0 || _indexLevel >= countLevel()) return;
  GameObject* root = lstLevel[static_cast<size_t>(_indexLevel)].Instantiate(*scene(), transform());
  Level* level = root ? root->GetComponent<Level>() : nullptr;
  _curLevel = level;
  if (!level) return;
  GameController* game = GameController::Instance();
  PlaceCar(game->curCarRed.Get(), level->posCarRedBegin());
  PlaceCar(game->curCarBlue.Get(), level->posCarBlueBegin());
  level->Init();
  for (auto& car : level->lstCar())
    if (car) car->transform()->SetLocalRotation(Quat::Identity());
  game->SetFinish(false);
  game->SetPlayed(false);
  game->SetWatchX2Reward(false);
  // Resets are counted per built level, so the hand hint starts afresh.
  countReset = 0;
  UIController::Instance()->ShowHandSuggest(false);
  game->ChangeSkinCar();
  if (AnalyticsController::instance) AnalyticsController::instance->LogStartLevel();
}

void LevelManager::StartLevel() {
  Level* level = curLevel();
  if (!level) return;
  for (auto& car : level->lstCar())
    if (car) car->Move(true);
  // CantDraw areas matter only while drawing; their colliders are switched off once the cars start
  // to move.
  for (auto& obstacle : level->lstObstacle())
    if (obstacle && obstacle->type == Obstacles::Type::CantDraw && obstacle->polyCol)
      obstacle->polyCol->SetEnabled(false);
}

// Passes only when every Finish obstacle is activated. It is more than a test: each true result
// advances _indexLevel by one and sets the finish flag.
bool LevelManager::CheckPassLevel() {
  Level* level = curLevel();
  if (!level) return false;
  int finishes = 0, reached = 0;
  for (auto& obstacle : level->lstObstacle()) {
    if (!obstacle || obstacle->type != Obstacles::Type::Finish) continue;
    ++finishes;
    if (obstacle->actived()) ++reached;
  }
  if (finishes != reached) return false;
  _indexLevel += 1;
  GameController::Instance()->SetFinish(true);
  return true;
}

void LevelManager::ResetCurLevel(bool hasAds) {
  UIController* ui = UIController::Instance();
  ui->ShowHandSuggest(false);
  countReset += 1;
  // The hint is hidden first and shown again from the fifth reset of this level onwards.
  if (countReset >= 5) ui->ShowHandSuggest(true);
  ui->BlockInput(false);
  GameController::Instance()->OnResetLevel();
  if (hasAds && AnalyticsController::instance) AnalyticsController::instance->LogClickReset();
  // The stroke just lost stays as a ghost for the next attempt to build on.
  if (const auto& lost = DrawController::Instance()->points(); lost.size() >= 2)
    StrokeGhost::Instance()->ShowLastAttempt(lost);
  if (Level* level = curLevel()) level->OnResetLevel(hasAds);
  ui->ShowObjTransfer();
  DrawController::Instance()->InitDrag();
}

void LevelManager::ResetLostLevel(ResetReason reason) {
  UIController* ui = UIController::Instance();
  if (GameController::Instance()->finish()) {
    // The blocker went up with the loss; the win panel must stay usable.
    ui->BlockInput(false);
    return;
  }
  ui->ShowResetReason(reason);
  ResetCurLevel(false);
}

bool LevelManager::PlayLevel(int index) {
  if (index < 0 || index >= countLevel() || !LevelProgress::IsUnlocked(index)) return false;
  // Marks the saved value as read, or a later first call of getIndexLevel would replace the chosen
  // index.
  _savedLevelRead = true;
  _indexLevel = index;
  // Replaying a level at or below the furthest one leaves the saved progress alone.
  if (index > LevelProgress::FurthestLevel()) Prefs::SetInt("level", index);
  SpawnLevel();
  UIController* ui = UIController::Instance();
  ui->ShowComingSoon(false);
  ui->ShowMain();
  DrawController::Instance()->Reset();
  return true;
}

void LevelManager::CheatLevel() {
  if (!txtLevelCheat) return;
  const std::string text = txtLevelCheat->text;
  int n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The whole text must be a number: "12a" stops early and an empty field fails to parse, and both
  // are ignored.
  if (ec != std::errc{} || end != text.data() + text.size()) return;
  if (n < 1 || n > countLevel()) return;
  // The player types levels counted from 1, so "7" selects index 6.
  Prefs::SetInt("level", n - 1);
  _indexLevel = n - 1;
  GameController::Instance()->NextLevel(false);
}

}  // namespace inkway::game
