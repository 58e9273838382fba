/*
 * Ties the shop's entries, prices and pictures together by one index, the child's position under
 * contentItem. Start builds the list and finds the saved car in use; opening the shop has each
 * entry reread its saved state, and the selected one reports back through SetCurCar. Prices and
 * pictures come from parallel lists.
 */
#include "game/ui/ShopController.h"

#include <cstdio>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/common/IGameFlow.h"
#include "game/common/SavedCoins.h"
#include "game/ui/IconImage.h"
#include "game/ui/ItemControl.h"
#include "game/ui/UIController.h"

namespace inkway::game {

std::string ShopController::CarKey(int index) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "car_%03d", index + 1);
  return buf;
}

void ShopController::OnCreated() {
  // On a first run this grants the first car and puts it in use; an existing value is kept.
  if (!Prefs::HasKey("car_001")) Prefs::SetString("car_001", "selected");
}

void ShopController::Start() {
  lstItem.clear();
  Transform* content = contentItem.Get();
  const int count = content ? content->childCount() : 0;
  for (int i = 0; i < count; ++i) {
    ItemControl* item = content->GetChild(i)->gameObject()->GetComponent<ItemControl>();
    lstItem.emplace_back(item);
    // Must precede SetPrice, which looks the price up by this index.
    item->SetIndexCar(i);
    item->SetPrice();
    if (item->imgItem && static_cast<size_t>(i) < lstIconCar.size())
      item->imgItem->sprite = lstIconCar[static_cast<size_t>(i)];
    // Should several keys say "selected", the last one in child order wins here.
    if (Prefs::GetString(CarKey(i)) == "selected") {
      if (curCar && item->imgItem) curCar->sprite = item->imgItem->sprite;
      _indexCurCar = i;
      Log::Info("_indexCurCar : " + std::to_string(i));
    }
  }
  if (Text* t = txtCoinWatchAds.Get()) t->SetText("+" + std::to_string(GameFlow().coinWatchAds()));
}

void ShopController::OpenShop() {
  gameObject()->SetActive(true);
  SetTextCoinTotal();
  for (const Ref<ItemControl>& item : lstItem)
    if (ItemControl* p = item.Get()) p->CheckState();
}

void ShopController::SetTextCoinTotal() {
  // A missing balance is shown as 0 and also written, so the key exists from then on.
  int coin = 0;
  if (Prefs::HasKey("coin"))
    coin = SavedCoins();
  else
    Prefs::SetInt("coin", 0);
  if (Text* t = txtCoinTotal.Get()) t->SetText(std::to_string(coin));
}

void ShopController::CloseShop() {
  const bool finish = GameFlow().finish();
  gameObject()->SetActive(false);
  UIController::Instance()->ActiveBoxCoin(finish);
}

// Locked entries are skipped, because StateUnSelect would write their key and so make them owned.
void ShopController::SetStateUnSelect() {
  for (const Ref<ItemControl>& item : lstItem)
    if (ItemControl* p = item.Get(); p && p->stateItem() == ItemControl::StateItem::Unlocked)
      p->StateUnSelect();
}

// Updates only the picture and index; ItemControl::StateSelected does the saving.
void ShopController::SetCurCar(const UiSprite& spr, int index) {
  if (IconImage* img = curCar.Get()) img->sprite = spr;
  _indexCurCar = index;
}

void ShopController::SetSkinCar(int index) {
  IconImage* preview = meshCarInShop.Get();
  // An index without a picture leaves the previous preview in place.
  if (preview && index >= 0 && static_cast<size_t>(index) < lstIconCar.size())
    preview->sprite = lstIconCar[static_cast<size_t>(index)];
}

int ShopController::GetCurPrice(int index) const {
  // Throws std::out_of_range when the index has no price; a negative index becomes a huge one and
  // throws as well.
  return lstPrice.at(static_cast<size_t>(index));
}

// Unlike GetCurPrice, answers a bad index with null, which callers test for.
ItemControl* ShopController::Item(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= lstItem.size()) return nullptr;
  return lstItem[static_cast<size_t>(index)].Get();
}

}  // namespace inkway::game
