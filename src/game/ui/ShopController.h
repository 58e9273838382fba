#pragma once
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "game/common/Singleton.h"
#include "game/ui/ShapeSprite.h"

namespace inkway {
class Text;
class Transform;
}  // namespace inkway

namespace inkway::game {

class ItemControl;
class IconImage;
class PopupConfirm;

// The car shop panel: ten skins bought with coins, one of them in use.
// The car in use is applied to both cars when the next level is built.
class ShopController : public Singleton<ShopController> {
 public:
  const char* TypeName() const override { return "ShopController"; }
  static constexpr int kCarCount = 10;

  Ref<Text> txtCoinTotal;
  Ref<Text> txtCoinWatchAds;
  Ref<Transform> contentItem;
  std::vector<Ref<ItemControl>> lstItem;
  std::vector<UiSprite> lstIconCar;
  Ref<IconImage> curCar;
  // The preview of the car last pressed.
  Ref<IconImage> meshCarInShop;

 private:
  int _indexCurCar = 0;

 public:
  Ref<PopupConfirm> popBuy;
  std::vector<int> lstPrice;

 private:
  Ref<GameObject> _highLight;

 public:
  virtual int indexCurCar() const { return _indexCurCar; }
  virtual GameObject* highLight() const { return _highLight.Get(); }
  void SetHighLight(GameObject* go) { _highLight = go; }

  // "car_001" for index 0 … "car_010" for index 9.
  static std::string CarKey(int index);

  // Replaces the registry's creation step: the shop enters the slot at the
  // first Instance read.
  void OnCreated() override;
  void Start() override;

  void OpenShop();
  void CloseShop();
  void SetTextCoinTotal();
  void SetStateUnSelect();
  void SetCurCar(const UiSprite& spr, int index);
  void SetSkinCar(int index);
  int GetCurPrice(int index) const;
  ItemControl* Item(int index) const;
};

}  // namespace inkway::game
