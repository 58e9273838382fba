/*
 * Keeps one shop entry in step with its saved string and opens the right popup when it is chosen.
 * CheckState reads the string and picks a state; the selected and unselected states write it back.
 * Choosing an owned car passes the popup a callback that switches cars, while a locked one leads
 * to the buy popup.
 */
#include "game/ui/ItemControl.h"

#include <cstdio>

#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/TweenControl.h"
#include "game/ui/IconImage.h"
#include "game/ui/PopupConfirm.h"
#include "game/ui/ShopController.h"

namespace inkway::game {

// The enum counts from 0 and the key from 1, so value 0 gives "car_001", the same key as
// ShopController::CarKey(0).
std::string ItemControl::Name(NameItem n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "car_%03d", static_cast<int>(n) + 1);
  return buf;
}

Button* ItemControl::btnState() const {
  return _btnState.Get();
}

void ItemControl::OnCreated() {
  _btnState = gameObject()->GetComponent<Button>();
  txtPrice = gameObject()->GetComponentInChildren<Text>();
  CheckState();
}

// A stored value other than the two known words leaves the state unchanged.
void ItemControl::CheckState() {
  const std::string key = Key();
  if (!Prefs::HasKey(key)) {
    StateLocked();
    return;
  }
  const std::string value = Prefs::GetString(key);
  if (value == "selected")
    StateSelected();
  else if (value == "unselect")
    StateUnSelect();
}

// Writes no preference, because the mere presence of the key would mark the car as owned.
void ItemControl::StateLocked() {
  if (GameObject* l = locked.Get()) l->SetActive(true);
  _stateItem = StateItem::Lock;
}

void ItemControl::StateUnSelect() {
  if (GameObject* l = locked.Get()) l->SetActive(false);
  Prefs::SetString(Key(), "unselect");
  _stateItem = StateItem::Unlocked;
}

// Does not release the car used before; callers run SetStateUnSelect first.
void ItemControl::StateSelected() {
  if (GameObject* l = locked.Get()) l->SetActive(false);
  ShopController* shop = ShopController::Instance();
  shop->SetCurCar(imgItem ? imgItem->sprite : UiSprite{}, indexCar());
  Prefs::SetString(Key(), "selected");
  _stateItem = StateItem::Unlocked;
  // The entry's position is read when the delayed call runs, not now.
  TweenControl::GetInstance()->DelayCall(
      transform(), 0.1f, {this, [this] {
                            if (GameObject* h = ShopController::Instance()->highLight())
                              h->transform()->SetPosition(transform()->position());
                          }});
}

void ItemControl::SetPrice() {
  if (Text* t = txtPrice.Get())
    t->SetText(std::to_string(ShopController::Instance()->GetCurPrice(indexCar())));
}

void ItemControl::OnClickChooseItem(int index) {
  ShopController* shop = ShopController::Instance();
  PopupConfirm* popup = shop->popBuy.Get();
  shop->SetSkinCar(index);
  if (!popup) return;
  if (stateItem() == StateItem::Unlocked) {
    // Captures the index and looks the entry up again on confirmation.
    popup->ShowPopupCar(index, [index] {
      ShopController* s = ShopController::Instance();
      // Between the two writes no car is in use; that state never reaches disk.
      Prefs::Transaction saveTogether;
      // Must come first: it writes "unselect" to every unlocked entry, including the one about to
      // be selected.
      s->SetStateUnSelect();
      if (ItemControl* item = s->Item(index)) item->StateSelected();
    });
  } else {
    popup->ShowPopupBuy(shop->GetCurPrice(index), imgItem ? imgItem->sprite : UiSprite{}, index);
  }
}

}  // namespace inkway::game
