#include "game/ui/PopupConfirm.h"

#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/IGameFlow.h"
#include "game/common/SavedCoins.h"
#include "game/ui/AnimCountTxt.h"
#include "game/ui/IconImage.h"
#include "game/ui/ItemControl.h"
#include "game/ui/Shake.h"
#include "game/ui/ShopController.h"
#include "game/ui/UIController.h"

namespace inkway::game {

namespace {
void Show(GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
template <class T>
void Show(const Ref<T>& c, bool on) {
  if (T* p = c.Get()) p->gameObject()->SetActive(on);
}
}  // namespace

void PopupConfirm::ShowPopupBuy(int price, const UiSprite& sprItem, int index) {
  Show(gameObject(), true);
  if (Text* t = txtTitle.Get()) t->SetText("Buy new car?");
  Show(txtUse, false);
  Show(txtPrice, true);
  if (Text* t = txtPrice.Get()) t->SetText(std::to_string(price));
  if (IconImage* img = imageItem.Get()) img->sprite = sprItem;
  Show(imgCoin.Get(), true);
  const int balance = SavedCoins();
  Button* confirm = btnConfirm.Get();
  if (!confirm) return;
  // Only the handlers earlier popups added go; the scene's hiding stays bound.
  confirm->onClick.RemoveAllListeners();
  // Too dear: the price says so in red and shakes, rather than nothing.
  if (Text* t = txtPrice.Get()) {
    if (!priceColorKept_) priceColor_ = t->color;
    priceColorKept_ = true;
    t->color = balance < price ? tooDear : priceColor_;
    if (balance < price) {
      Shake* shake = t->gameObject()->GetComponent<Shake>();
      if (!shake) shake = t->gameObject()->AddComponent<Shake>();
      shake->Play();
    }
  }
  if (balance < price) {
    confirm->SetInteractable(false);
    return;
  }
  confirm->SetInteractable(true);
  confirm->onClick.AddListener([this, index] { OnClickBuy(index); });
}

void PopupConfirm::ShowPopupCar(int /*index*/, std::function<void()> callback) {
  Show(gameObject(), true);
  Show(txtUse, true);
  Show(txtPrice, false);
  Show(imgCoin.Get(), false);
  Button* confirm = btnConfirm.Get();
  if (!confirm) return;
  confirm->onClick.RemoveAllListeners();
  if (Text* label = confirm->gameObject()->GetComponentInChildren<Text>()) label->SetText("Use");
  confirm->SetInteractable(true);
  confirm->onClick.AddListener([callback = std::move(callback)] {
    if (callback) callback();
  });
}

void PopupConfirm::OnClickBuy(int index) {
  ShopController* shop = ShopController::Instance();
  const int price = shop->GetCurPrice(index);
  const int balance = SavedCoins();
  // The balance is tested before anything changes: a short buy must leave
  // the car in use as it was.
  if (balance < price) return;
  // Owning the car, using it and paying for it are saved as one.
  Prefs::Transaction saveTogether;
  shop->SetStateUnSelect();
  if (ItemControl* item = shop->Item(index)) item->StateSelected();
  if (AnimCountTxt* counter = UIController::Instance()->animTxtCoin())
    counter->StartAnim(balance, balance - price, false);
  GameFlow().PlusCoin(-price);
}

}  // namespace inkway::game
