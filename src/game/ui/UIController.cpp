/*
 * Switches the screen's panels and popups on and off and keeps the music and vibrate switches and
 * the rating in Prefs. Start turns both switches on and shows the main screen; ShowWin swaps it
 * for the win panel, counts up the reward and sends a coin to the balance counter through a chain
 * of delayed calls. Both click handlers write the preference first and then bring the sound
 * controller or the on and off objects into line with it. Scene references and platform services
 * are tested before use, since they may be unset.
 */
#include "game/ui/UIController.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundController.h"
#include "game/common/IGameFlow.h"
#include "game/common/SavedCoins.h"
#include "game/common/TweenControl.h"
#include "game/ui/AnimCountTxt.h"
#include "game/ui/LevelMap.h"
#include "game/ui/Toast.h"
#include "platform/haptics/IHaptics.h"
#include "platform/link/ILinkOpener.h"
#include "platform/network/INetwork.h"

namespace inkway::game {

namespace {
constexpr int kVibrateMs = 80;
// A star not earned: the same star, greyed and faint.
constexpr Color kDimmedStar{0.25f, 0.25f, 0.3f, 0.35f};

void Show(const Ref<GameObject>& go, bool on) {
  if (GameObject* p = go.Get()) p->SetActive(on);
}
}  // namespace

AnimCountTxt* UIController::animTxtCoin() const {
  return _animTxtCoin.Get();
}
void UIController::SetAnimTxtCoin(AnimCountTxt* t) {
  _animTxtCoin = t;
}

bool UIController::isMusic() const {
  // A missing key counts as on.
  return Prefs::GetInt("music", 1) == 1;
}
void UIController::SetIsMusic(bool value) {
  Prefs::SetInt("music", value ? 1 : 0);
}
bool UIController::isVibrate() const {
  return Prefs::GetInt("isVibrate", 1) == 1;
}
void UIController::SetIsVibrate(bool value) {
  Prefs::SetInt("isVibrate", value ? 1 : 0);
}

// Does not look at the vibrate switch; callers test it first.
void UIController::Haptic(int ms) {
  if (haptics) haptics->Vibrate(ms);
}

void UIController::Start() {
  Init();
  Show(shop, true);
  TweenControl::GetInstance()->DelayCall(transform(), 0.5f, {this, [this] { Show(shop, false); }});
}

void UIController::Init() {
  // CoinFly takes only x and y from its caller and reuses this depth, so it has to be read before
  // the first flight.
  if (SkeletonGraphic* coin = coinFly.Get()) posZCoin = coin->transform()->position().z;
  // Both switches come back on at every start, whatever an earlier run chose.
  SetIsVibrate(true);
  SetIsMusic(true);
  // SetIsMusic above only writes the preference; the sound controller has to be told separately.
  SoundController::Instance()->SetIsMusic(isMusic());
  Show(isVibrate() ? vibrateOb : vibrateOffOb, true);
  ShowMain();
  Show(blockInput, false);
}

void UIController::ShowMain() {
  // The index counts from zero: index 0 shows as Level 1.
  const int index = GameFlow().getIndexLevel();
  if (Text* t = level.Get()) t->SetText("Level " + std::to_string(index + 1));
  Show(boxCoin, false);
  Show(settingPanelOb, false);
  Show(winPanelOb, false);
  Show(mainPanel, true);
  Show(fx_win, false);
}

void UIController::OpenSetting() {
  Show(settingPanelOb, true);
  // The panel is already showing here. One unset reference among these eight ends the method, and
  // the switch objects keep the state they had.
  for (const Ref<GameObject>* r : {&musicOb, &musicOffOb, &vibrateOb, &vibrateOffOb,
                                   &informationUsOb, &settingPanelOb, &winPanelOb, &mainPanel}) {
    if (!*r) {
      Log::Info("Gamebject NUll");
      return;
    }
  }
  const bool music = isMusic();
  Show(musicOb, music);
  Show(musicOffOb, !music);
  const bool vibrate = isVibrate();
  Show(vibrateOb, vibrate);
  Show(vibrateOffOb, !vibrate);
  Show(informationUsOb, true);
}

void UIController::CloseSetting() {
  Show(settingPanelOb, false);
}

void UIController::OnClickMusic() {
  const bool on = !isMusic();
  SetIsMusic(on);
  SoundController::Instance()->SetIsMusic(on);
  Show(musicOb, on);
  Show(musicOffOb, !on);
}

void UIController::OnClickVibrate() {
  const bool on = !isVibrate();
  SetIsVibrate(on);
  Show(vibrateOb, on);
  Show(vibrateOffOb, !on);
  if (on) Haptic(kVibrateMs);
}

void UIController::Vibrate() {
  if (isVibrate()) Haptic(kVibrateMs);
}

void UIController::OnClickInfo() {
  if (linkOpener) linkOpener->Open(storeLink);
}

void UIController::ShowWin() {
  ActiveContinue(false);
  Show(boxCoin, true);
  Show(winPanelOb, true);
  Show(mainPanel, false);
  Show(fx_win, true);
  const int reward = GameFlow().coinReward();
  if (AnimCountTxt* t = animTxtReward.Get()) t->StartAnim(0, reward, true);
  // Read before the controller pays the reward, so the flight counts from the old balance.
  const int balance = SavedCoins();
  const Vec2 from = ImgCoin ? ImgCoin->position().xy() : Vec2{};
  // The sum is taken in 64 bits and capped, so a balance near the int limit does not overflow:
  // 2147483640 plus 50 counts to 2147483647.
  CoinFly(from, balance,
          static_cast<int>(std::min<std::int64_t>(std::int64_t{balance} + reward, INT32_MAX)));
  // The coin lands after about 1.1 s, 0.8 of delay and 0.3 of flight, so the counter starts well
  // before the button appears.
  TweenControl::GetInstance()->DelayCall(transform(), 3.0f, {this, [this] {
                                                               ActiveContinue(true);
                                                               SetTxtBtnContinue("No, thanks");
                                                             }});
}

void UIController::ShowStars(int stars, float ink, float par) {
  // With stars at 2, indices 0 and 1 are lit and the rest dimmed. Both cases set the colour, so
  // nothing carries over from an earlier win.
  for (size_t i = 0; i < winStars.size(); ++i)
    if (Graphic* star = winStars[i].Get())
      star->color = static_cast<int>(i) < stars ? Color{1, 1, 1, 1} : kDimmedStar;
  if (Text* t = txtPar.Get()) {
    char line[64];
    std::snprintf(line, sizeof line, "Ink %.1f m \u00b7 Par %.1f m", static_cast<double>(ink),
                  static_cast<double>(par));
    t->SetText(line);
  }
}

void UIController::OpenMap() {
  if (LevelMap* map = levelMap.Get()) map->Open();
}

void UIController::CloseMap() {
  if (LevelMap* map = levelMap.Get()) map->Close();
}

// Runs in three stages: play the coin animation at the start point, after 0.8 s move the coin to
// the counter in 0.3 s, then hide it and count from stratValue to endValue. Without a coin it
// returns at once and the counter does not run.
void UIController::CoinFly(Vec2 posbegin, int stratValue, int endValue) {
  SkeletonGraphic* coin = coinFly.Get();
  if (!coin) return;
  coin->gameObject()->SetActive(true);
  if (AnimationState* state = coin->animationState()) state->SetAnimation(0, "animation", false);
  coin->transform()->SetPosition({posbegin.x, posbegin.y, posZCoin});
  Log::Info("coinFly.transform.position : " + coin->transform()->position().ToString());
  TweenControl::GetInstance()->DelayCall(
      transform(), 0.8f, {this, [this, stratValue, endValue] {
                            // Both references are resolved again because the objects may have gone
                            // during the delay.
                            SkeletonGraphic* c = coinFly.Get();
                            AnimCountTxt* counter = _animTxtCoin.Get();
                            if (!c || !counter) return;
                            TweenControl::GetInstance()->Move(
                                c->transform(), counter->transform()->position(), 0.3f,
                                {this,
                                 [this, stratValue, endValue] {
                                   if (AnimCountTxt* t = _animTxtCoin.Get())
                                     t->StartAnim(stratValue, endValue, true);
                                   if (SkeletonGraphic* cc = coinFly.Get())
                                     cc->gameObject()->SetActive(false);
                                 }},
                                EaseType::Linear, 0);
                          }});
}

void UIController::SetTxtBtnContinue(const std::string& content) {
  GameObject* btn = btnContinue.Get();
  if (!btn) return;
  if (Text* t = btn->GetComponentInChildren<Text>()) t->SetText(content);
}

void UIController::ActiveContinue(bool value) {
  Show(btnContinue, value);
}
void UIController::ActiveBoxCoin(bool value) {
  Show(boxCoin, value);
}

void UIController::ShowRatePopup() {
  Show(ratePop, true);
  // A rating of 5 is stored before a star is picked; RatePopUP overwrites it and Norate deletes
  // it.
  Prefs::SetInt("Rated", 5);
}

void UIController::RatePopUP(int number) {
  // number is a star index from 0 to 4, stored as 1 to 5. Index 2 lights three stars, stores 3 and
  // clears gotoStore; index 3 stores 4 and sets it.
  if (number < 0 || number > 4) return;
  for (int i = 0; i < static_cast<int>(starImgs.size()) && i < 5; ++i)
    if (Graphic* star = starImgs[static_cast<size_t>(i)].Get())
      star->color = i <= number ? Color{1, 1, 1, 1} : Color{1, 1, 1, 0};
  Prefs::SetInt("Rated", number + 1);
  gotoStore = number >= 3;
  if (gotoStore) Prefs::Save();
}

void UIController::GotoRate() {
  // gotoStore starts out true, so going on without picking a star also opens the store link.
  if (gotoStore && linkOpener) linkOpener->Open(storeLink);
}

void UIController::Norate() {
  Prefs::DeleteKey("Rated");
}

void UIController::ShowBtnShop(bool value) {
  Show(btnShop, value);
}

bool UIController::CheckInternetConnection() const {
  // Without a network service the answer is true.
  return !network || network->IsReachable();
}

void UIController::ActiveNoInternet(bool value) {
  Show(noInternetPopup, value);
}

void UIController::ShowObjTransfer() {
  // Off and on again, so whatever it plays on activation starts over.
  Show(objTransfer, false);
  Show(objTransfer, true);
}

void UIController::BlockInput(bool value) {
  Show(blockInput, value);
}
void UIController::ShowHandSuggest(bool value) {
  Show(handSuggest, value);
}
void UIController::ShowComingSoon(bool value) {
  Show(comingSoon, value);
}

void UIController::ShowResetReason(ResetReason reason) {
  ShowMessage("reset", ResetReasonKey(reason));
}

void UIController::ShowMessage(const std::string& group, const std::string& key, float seconds) {
  if (!toast) return;
  // find is used rather than operator[], which would add an empty entry for an unknown group or
  // key. A failed lookup leaves the current banner as it is.
  auto g = messages.find(group);
  if (g == messages.end()) return;
  auto text = g->second.find(key);
  if (text != g->second.end()) toast->Show(text->second, seconds);
}

}  // namespace inkway::game
