#pragma once
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/ui/ShapeSprite.h"

namespace inkway {
class Button;
class Text;
}  // namespace inkway

namespace inkway::game {

class IconImage;

// The shop's confirmation popup: "Buy new car?" with the price, or "Use"
// for a car already owned.
class PopupConfirm : public Component {
 public:
  const char* TypeName() const override { return "PopupConfirm"; }

  Ref<Text> txtTitle;
  Ref<Text> txtPrice;
  Ref<Text> txtUse;
  Ref<IconImage> imageItem;
  Ref<Button> btnConfirm;
  Ref<GameObject> imgCoin;
  // The price's colour when the player cannot afford the car.
  Color tooDear = Color::Hex(0xE63946);

  void ShowPopupBuy(int price, const UiSprite& sprItem, int index);
  void ShowPopupCar(int index, std::function<void()> callback);
  void OnClickBuy(int index);

 private:
  Color priceColor_{};
  bool priceColorKept_ = false;
};

}  // namespace inkway::game
