#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "game/common/ResetReason.h"
#include "game/common/Singleton.h"

namespace inkway {
class GameObject;
class Transform;
class Text;
class Graphic;
class SkeletonGraphic;
class IHaptics;
class ILinkOpener;
class INetwork;
}  // namespace inkway

namespace inkway::game {

class AnimCountTxt;
class Toast;
class LevelMap;

// The screen-level interface: main screen, settings, the win panel with its
// counting reward and flying coin, the rate, no-internet and coming-soon
// popups, the hand hint, the transition, the input blocker and the shop
// button. Every field is set by the scene builder.
class UIController : public Singleton<UIController> {
 public:
  const char* TypeName() const override { return "UIController"; }

  Ref<GameObject> musicOb;
  Ref<GameObject> musicOffOb;
  Ref<GameObject> vibrateOb;
  Ref<GameObject> vibrateOffOb;
  Ref<GameObject> informationUsOb;
  Ref<GameObject> settingPanelOb;
  Ref<GameObject> winPanelOb;
  Ref<GameObject> mainPanel;
  Ref<GameObject> boxCoin;
  Ref<Text> level;
  // Any graphic: the colour is what lights a star.
  std::vector<Ref<Graphic>> starImgs;
  bool gotoStore = true;
  Ref<GameObject> fx_win;
  Ref<GameObject> ratePop;
  Ref<GameObject> noInternetPopup;
  Ref<GameObject> objTransfer;
  Ref<GameObject> blockInput;
  Ref<GameObject> handSuggest;
  Ref<GameObject> comingSoon;
  Ref<GameObject> btnShop;
  Ref<GameObject> shop;
  Ref<GameObject> btnContinue;
  Ref<AnimCountTxt> animTxtReward;
  // Win panel: the three stars (lit for those earned) and the ink against par.
  std::vector<Ref<Graphic>> winStars;
  Ref<Text> txtPar;
  Ref<LevelMap> levelMap;

 private:
  Ref<AnimCountTxt> _animTxtCoin;

 public:
  Ref<Transform> ImgCoin;
  Ref<SkeletonGraphic> coinFly;
  float posZCoin = 0;

  // Platform services and settings the scene hands over.
  IHaptics* haptics = nullptr;
  ILinkOpener* linkOpener = nullptr;
  INetwork* network = nullptr;
  std::string storeLink;

  // The banner that says why the game did something by itself, and its
  // texts by key: "reset" (why a level reset) and "pen" groups.
  Ref<Toast> toast;
  std::map<std::string, std::map<std::string, std::string>> messages;

  AnimCountTxt* animTxtCoin() const;
  void SetAnimTxtCoin(AnimCountTxt* t);

  void Start() override;

  void ShowMain();
  void OpenSetting();
  void CloseSetting();
  void OnClickMusic();
  void OnClickVibrate();
  void OnClickInfo();
  void ShowWin();
  void ShowStars(int stars, float ink, float par);
  void OpenMap();
  void CloseMap();
  void CoinFly(Vec2 posbegin, int stratValue, int endValue);
  void SetTxtBtnContinue(const std::string& content);
  void ActiveContinue(bool value);
  void ActiveBoxCoin(bool value);
  void ShowRatePopup();
  void RatePopUP(int number);
  void GotoRate();
  void Norate();
  void ShowBtnShop(bool value);
  bool CheckInternetConnection() const;
  void ActiveNoInternet(bool value);
  void ShowObjTransfer();
  void BlockInput(bool value);
  void ShowHandSuggest(bool value);
  void ShowComingSoon(bool value);
  void Vibrate();
  // The banner naming why the game reset the level.
  void ShowResetReason(ResetReason reason);
  // The banner with the text under `key` of `group`; nothing without one.
  void ShowMessage(const std::string& group, const std::string& key, float seconds = 1.2f);

 private:
  void Init();
  bool isMusic() const;
  void SetIsMusic(bool value);
  bool isVibrate() const;
  void SetIsVibrate(bool value);
  void Haptic(int ms);
};

}  // namespace inkway::game
