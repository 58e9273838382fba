/*
 * Runs the rules around a level: pays coins, scores wins, moves on to the next level, unlocks
 * hints, dresses cars in skins and paces adverts. Coins, the furthest level and the daily advert
 * allowance live in Prefs; the play flags live in memory. Rewarded adverts take two steps: a click
 * handler marks on AdManager which reward is wanted and asks for the video, and a separate method
 * grants it. Coins are booked before their flight is scheduled as a delayed call, so cancelling
 * the flight loses no money.
 */
#include "game/core/GameController.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "engine/log/Log.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/audio/SoundController.h"
#include "game/audio/SoundIds.h"
#include "game/common/LevelProgress.h"
#include "game/common/SavedCoins.h"
#include "game/common/TweenControl.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/drawing/DrawController.h"
#include "game/drawing/StrokeGhost.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsController.h"
#include "game/ui/AnimCountTxt.h"
#include "game/ui/ShopController.h"
#include "game/ui/UIController.h"
#include "game/vehicles/CarController.h"
#include "platform/clock/IClock.h"

namespace inkway::game {

// Without the padding, 1 November and 11 January would both begin with "111"; padded, they begin
// with "0111" and "1101".
std::string GameController::DayKey(int day, int month, int year) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d%02d%d", day, month, year);
  return buf;
}

void GameController::OnCreated() {
  Singleton<GameController>::OnCreated();
  // The allowance and the day it was given for go to disk together, or a
  // kill between them could hand out a second allowance the same day.
  Prefs::Transaction saveTogether;
  if (!Prefs::HasKey("level")) Prefs::SetInt("level", 0);
  if (clock) {
    DateTime today = clock->LocalNow();
    std::string dayKey = DayKey(today.day, today.month, today.year);
    // The key's presence marks the day as served, so a second launch keeps what is left of the
    // three. A new day overwrites the count instead of adding to it: 2 left over become 3, not 5.
    if (!Prefs::HasKey(dayKey)) {
      Prefs::SetInt("numAdsPerDay", 3);
      Prefs::SetInt(dayKey, 1);
      Log::Info("Date : " + dayKey);
    }
  }
  _numWatchAds = Prefs::GetInt("numAdsPerDay", 0);
  if (_numWatchAds <= 0 && btnWatchAds) btnWatchAds->SetInteractable(false);
  Time::SetTargetFrameRate(60);
}

void GameController::Start() {
  if (!UIController::Instance()->CheckInternetConnection() && mainCamera)
    mainCamera->rect = {0, 0, 1, 1};
}

void GameController::Update() {
  if (!loadDone()) return;
  if (UIController::Instance()->CheckInternetConnection()) {
    UIController::Instance()->ActiveNoInternet(false);
    if (AdManager::instance) AdManager::instance->RequestLoadAll();
  } else {
    UIController::Instance()->ActiveNoInternet(true);
    // Set again on each update while offline, so clearing the pause flag elsewhere does not last;
    // the online branch leaves the flag as it is.
    SetPause(true);
    if (AdManager::instance) AdManager::instance->SetAdsLoaded(false);
  }
}

void GameController::CheckWin() {
  LevelManager* levels = LevelManager::Instance();
  if (!levels->CheckPassLevel()) return;
  Prefs::Transaction saveTogether;
  if (btnX2Reward) btnX2Reward->SetInteractable(true);
  SoundController::Instance()->PlaySound(sound::kWin);
  // The pass has already moved the index on; the level won is the one before.
  const Level* won = levels->curLevel();
  const float par = won ? won->par : 0;
  const float ink = LevelProgress::Length(DrawController::Instance()->points());
  const int stars = LevelProgress::StarsFor(ink, par);
  UIController::Instance()->ShowStars(stars, ink, par);
  UIController::Instance()->ShowWin();
  PlusCoin(_coinReward);
  int index = LevelManager::Instance()->indexLevel();
  // The index has already advanced, so 3 and 15 mean that the level with index 2 or 14 was just
  // won.
  if (!Prefs::HasKey("Rated") && (index == 3 || index == 15))
    UIController::Instance()->ShowRatePopup();
  if (AnalyticsController::instance) AnalyticsController::instance->LogEndLevel(true);
  LevelProgress::SaveStars(index - 1, stars);
}

// Also takes payments, as a negative value, without checking that the balance covers them: the
// caller must do that, as OnClickHint does.
void GameController::PlusCoin(int value) {
  // A balance at the top of the range stays there rather than wrapping negative.
  const std::int64_t sum = std::int64_t{SavedCoins()} + value;
  const int coin = static_cast<int>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
  Prefs::SetInt("coin", coin);
  Log::Info("add coin : " + std::to_string(coin));
}

void GameController::NextLevel(bool isSkip) {
  LevelManager* levels = LevelManager::Instance();
  int i = levels->indexLevel();
  // Indexes start at 0: with 20 levels the last is 19, so an index of 20 stops here, before the
  // saved level or the drawing is touched.
  if (i > levels->countLevel() - 1) {
    Log::Info("Over level");
    UIController::Instance()->ShowComingSoon(true);
    return;
  }
  // "level" is the furthest level reached: moving on from a replayed level
  // never takes it back.
  Prefs::SetInt("level", std::max(i, LevelProgress::FurthestLevel()));
  levels->SpawnLevel();
  UIController::Instance()->ShowMain();
  DrawController::Instance()->Reset();
  // Index 4 requests an interstitial whatever the doubled-reward flag says, and arms
  // `countDowning` for ResetOver1Min. From index 5 on, that flag suppresses the request.
  if (i == 4) {
    if (AdManager::instance) AdManager::instance->showInterstitial();
    countDowning = true;
  }
  if (i > 4 && !_watchX2Reward && AdManager::instance) AdManager::instance->showInterstitial();
  if (!isSkip && AnalyticsController::instance) AnalyticsController::instance->LogNextLevel();
}

void GameController::OnClickSkipLevel() {
  if (UIController::Instance()->CheckInternetConnection() && AdManager::instance) {
    AdManager::instance->Skip = true;
    AdManager::instance->showRewardVideo();
  }
  if (AnalyticsController::instance) AnalyticsController::instance->LogClickSkip();
}

void GameController::OnClickX2Reward() {
  if (!UIController::Instance()->CheckInternetConnection() || !AdManager::instance) return;
  AdManager::instance->rewardX2 = true;
  AdManager::instance->showRewardVideo();
}

void GameController::OnWatchAdsGetCoin() {
  if (!UIController::Instance()->CheckInternetConnection()) return;
  // Refreshes the allowance but does not spend it; GetCoinWatchAds does that when the coins are
  // paid, so asking for a video costs nothing by itself.
  _numWatchAds = Prefs::GetInt("numAdsPerDay", 0);
  if (_numWatchAds <= 0) {
    Log::Info("Over Ads");
    return;
  }
  if (!AdManager::instance) return;
  AdManager::instance->watchAdsGetCoin = true;
  AdManager::instance->showRewardVideo();
}

bool GameController::HintByAdvert() const {
  AdManager* ads = AdManager::instance.Get();
  return ads && UIController::Instance()->CheckInternetConnection() && ads->RewardedReady();
}

void GameController::OnClickHint() {
  // Checked before either way of paying, so a second press while the hint is visible costs neither
  // an advert nor coins.
  if (StrokeGhost::Instance()->hintShown()) return;
  if (HintByAdvert()) {
    AdManager::instance->hint = true;
    AdManager::instance->showRewardVideo();
    return;
  }
  if (SavedCoins() < hintPrice) {
    Log::Info("Not enough coins for a hint");
    return;
  }
  PlusCoin(-hintPrice);
  ShowHint();
}

void GameController::ShowHint() {
  if (Level* level = LevelManager::Instance()->curLevel())
    StrokeGhost::Instance()->ShowHint(level->solution);
}

void GameController::GetCoinX2Reward() {
  if (btnX2Reward) btnX2Reward->SetInteractable(false);
  // CheckWin has paid the reward once, so paying it again makes the double: with a reward of 50, a
  // balance of 100 before the win is 150 after it and 200 here.
  PlusCoin(_coinReward);
  UIController* ui = UIController::Instance();
  // The win panel's figure shows what was paid: it counts on to double.
  if (AnimCountTxt* reward = ui->animTxtReward.Get())
    reward->StartAnim(_coinReward, 2 * _coinReward, true);
  // Drops calls still waiting under the UI's key, such as a coin flight from GetCoinWatchAds,
  // whose coins are already booked.
  TweenControl::GetInstance()->KillTween(ui->transform());
  TweenControl::GetInstance()->DelayCall(
      ui->transform(), 1.2f, {this, [this] {
                                UIController* u = UIController::Instance();
                                u->ActiveContinue(true);
                                Vec2 from = btnX2Reward ? btnX2Reward->transform()->position().xy()
                                                        : Vec2{};
                                // Read when the call is due, not when it is scheduled, so the
                                // flight ends on the current balance even if coins changed during
                                // the delay.
                                int coin = SavedCoins();
                                u->CoinFly(from, coin - _coinReward, coin);
                                u->SetTxtBtnContinue("Continue");
                              }});
}

void GameController::GetCoinWatchAds() {
  _numWatchAds -= 1;
  {
    // One advert spent is one payout, never one without the other.
    Prefs::Transaction saveTogether;
    Prefs::SetInt("numAdsPerDay", _numWatchAds);
    PlusCoin(_coinWatchAds);
  }
  UIController* ui = UIController::Instance();
  TweenControl::GetInstance()->DelayCall(
      ui->transform(), 1.2f, {this, [this] {
                                Vec2 from = btnWatchAds ? btnWatchAds->transform()->position().xy()
                                                        : Vec2{};
                                int coin = SavedCoins();
                                UIController::Instance()->CoinFly(from, coin - _coinWatchAds, coin);
                              }});
  if (_numWatchAds <= 0 && btnWatchAds) btnWatchAds->SetInteractable(false);
}

// One arming by NextLevel opens one window in which `cantShowAds` is true; further calls do
// nothing until it is armed again.
void GameController::ResetOver1Min() {
  if (!countDowning) return;
  countDowning = false;
  cantShowAds = true;
  // A call left from an earlier window must go first, or it would clear `cantShowAds` partway
  // through the new one.
  TweenControl::GetInstance()->KillTween(transform());
  Log::Info("--------------------------------- cantShowAds : True");
  TweenControl::GetInstance()->DelayCall(
      transform(), timeResetCountDownAds,
      {this, [this] {
         cantShowAds = false;
         Log::Info("--------------------------------- cantShowAds : False");
       }});
}

void GameController::ChangeSkinCar() {
  int index = ShopController::Instance()->indexCurCar();
  for (GameObject* car : {curCarRed.Get(), curCarBlue.Get()}) {
    if (!car || !car->activeInHierarchy()) continue;
    if (auto* control = car->GetComponentInChildren<CarController>()) SetSkinCar(control, index);
  }
}

// The skin lists run parallel, and `at` throws on an index outside them; a negative index becomes
// a huge size_t and throws as well.
void GameController::SetSkinCar(CarController* carControl, int index) {
  const auto i = static_cast<size_t>(index);
  if (MeshFilter* meshFilter = carControl->mesh.Get()) {
    meshFilter->mesh = lstMeshCar.at(i);
    meshFilter->transform()->SetLocalPosition({lstPosMesh.at(i).x, lstPosMesh.at(i).y, 0});
  }
  carControl->SetDirection();
  GameObject* body = carControl->gameObject();
  if (auto* sprite = body->GetComponent<SpriteRenderer>()) sprite->sprite = lstImgCar.at(i);
  // Fallback material for a body without a polygon collider; where there are several, the last one
  // read wins.
  float density = 1, friction = 0.4f;
  for (PolygonCollider2D* old : body->GetComponents<PolygonCollider2D>()) {
    density = old->density();
    friction = old->friction();
    scene()->Destroy(old);
  }
  // A new polygon collider takes its outline from the sprite just set; it
  // keeps the old one's material, since our bodies weigh what their
  // colliders weigh and the car must not get lighter with a new skin.
  auto* shape = body->AddComponent<PolygonCollider2D>();
  shape->SetDensity(density);
  shape->SetFriction(friction);
}

// This also lifts a pause set by Update, but while offline the next Update sets it again once
// loading is done.
void GameController::OnResetLevel() {
  SetPause(false);
  SetFinish(false);
  SetPlayed(false);
}

}  // namespace inkway::game
