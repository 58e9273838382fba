/*
 * Drives the car shop through a booted UI world: taps on named buttons go in, and saved
 * preferences, popup widgets and sprites are read back. Start must come before Open, Popup or any
 * use of shop, and preferences that the boot should see are written before it. A car's state is
 * saved under its own key as "selected", "unselect" or nothing at all, and several tests check
 * that exactly one car stays selected.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/AnimCountTxt.h"
#include "game/ui/IconImage.h"
#include "game/ui/ItemControl.h"
#include "game/ui/PopupConfirm.h"
#include "game/ui/Shake.h"
#include "game/ui/ShopController.h"
#include "game/ui_fixture.h"

namespace inkway::game {
namespace {

using test::UiWorld;

class ShopTest : public ::testing::Test {
 protected:
  // The default of -1 leaves the coin key alone, so a test can begin with no saved total or with
  // one it wrote itself. The controller is fetched after the boot; a test that boots again has to
  // fetch it anew, because shop keeps the old pointer.
  void Start(int coins = -1) {
    if (coins >= 0) Prefs::SetInt("coin", coins);
    w.Boot();
    w.Frames(120);
    shop = ShopController::Instance();
  }
  void Open() {
    w.Tap("btnShop");
    w.Frames(1);
  }
  // Gives the ten saved states in car order, with "-" for an absent key, so a car never bought can
  // be told from one that is owned but not in use.
  std::vector<std::string> Keys() const {
    std::vector<std::string> out;
    for (int i = 0; i < 10; ++i) out.push_back(Prefs::GetString(ShopController::CarKey(i), "-"));
    return out;
  }
  // Counts the saved keys instead of trusting the controller's index, so two cars both left as
  // "selected" show up as 2.
  int Selected() const {
    int n = 0;
    for (auto& k : Keys()) n += k == "selected";
    return n;
  }
  PopupConfirm* Popup() const { return shop->popBuy.Get(); }
  UiWorld w;
  ShopController* shop = nullptr;
};

TEST_F(ShopTest, FirstStartOwnsAndUsesTheFirstCarOnly) {
  Start();
  EXPECT_EQ(Prefs::GetString("car_001"), "selected");
  EXPECT_EQ(shop->indexCurCar(), 0);
  ASSERT_EQ(shop->lstItem.size(), 10u);
  EXPECT_EQ(shop->lstItem[0]->stateItem(), ItemControl::StateItem::Unlocked);
  EXPECT_FALSE(shop->lstItem[0]->locked->activeSelf());
  for (int i = 1; i < 10; ++i) {
    EXPECT_EQ(shop->lstItem[static_cast<size_t>(i)]->stateItem(), ItemControl::StateItem::Lock)
        << i;
    EXPECT_TRUE(shop->lstItem[static_cast<size_t>(i)]->locked->activeSelf()) << i;
    EXPECT_EQ(shop->lstItem[static_cast<size_t>(i)]->txtPrice->text,
              std::to_string(shop->GetCurPrice(i)))
        << i;
  }
  EXPECT_EQ(shop->curCar->sprite, shop->lstIconCar[0]);
  EXPECT_EQ(Selected(), 1);
}

TEST_F(ShopTest, BuyingWithExactlyTheBalanceCountsDownToZero) {
  Prefs::SetInt("coin", 0);
  Start();
  // Index 3 is car_004, since the keys count from 001. The price comes from the running shop, so
  // the balance can be written only after the boot, and it goes in before the shop opens.
  const int price = shop->GetCurPrice(3);
  Prefs::SetInt("coin", price);
  Open();
  w.Tap("car_004");
  ASSERT_TRUE(Popup()->gameObject()->activeSelf());
  EXPECT_EQ(Popup()->txtTitle->text, "Buy new car?");
  EXPECT_EQ(Popup()->txtPrice->text, std::to_string(price));
  EXPECT_EQ(Popup()->imageItem->sprite, shop->lstIconCar[3]);
  EXPECT_EQ(shop->meshCarInShop->sprite, shop->lstIconCar[3]);
  w.Tap("btnConfirm");
  EXPECT_EQ(Prefs::GetInt("coin", -1), 0);
  EXPECT_EQ(Prefs::GetString("car_004"), "selected");
  EXPECT_EQ(Prefs::GetString("car_001"), "unselect");
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(shop->indexCurCar(), 3);
  EXPECT_EQ(shop->curCar->sprite, shop->lstIconCar[3]);
  AnimCountTxt* counter = w.controller()->animTxtCoin();
  // The saved total is already 0 here while the label still shows the old balance and counts down
  // later. Running price + 2 frames leaves one frame for each coin and two to spare.
  EXPECT_EQ(counter->txt->text, std::to_string(price));
  w.Frames(price + 2);
  EXPECT_EQ(counter->txt->text, "0");
  EXPECT_FALSE(Popup()->gameObject()->activeSelf());
  // The highlight follows the car in use.
  EXPECT_EQ(shop->highLight()->transform()->position(), shop->lstItem[3]->transform()->position());
}

TEST_F(ShopTest, TooLittleCoinShowsThePriceButBuysNothing) {
  Start();
  const int price = shop->GetCurPrice(3);
  // One coin short is the highest balance that must be refused. With the exact-balance test it
  // fixes the rule that a price equal to the balance can be paid.
  Prefs::SetInt("coin", price - 1);
  Open();
  w.Tap("car_004");
  EXPECT_EQ(Popup()->txtPrice->text, std::to_string(price));
  EXPECT_TRUE(Popup()->imgCoin->activeSelf());
  EXPECT_FALSE(Popup()->btnConfirm->interactable());
  // With no listener attached, a click that got past the disabled state would still buy nothing.
  EXPECT_EQ(Popup()->btnConfirm->onClick.GetRuntimeEventCount(), 0);
  // Even called straight, a short buy leaves the car in use as it was.
  Popup()->OnClickBuy(3);
  EXPECT_EQ(Prefs::GetInt("coin", -1), price - 1);
  EXPECT_EQ(Keys()[0], "selected");
  // The key is still absent, not "unselect", so the refused buy has not made the car owned.
  EXPECT_EQ(Keys()[3], "-");
  EXPECT_EQ(shop->indexCurCar(), 0);
}

TEST_F(ShopTest, ChoosingAnOwnedCarAsksToUseItAndKeepsOneSelected) {
  // Saving "unselect" before the boot makes the car owned without a purchase, which turns the
  // popup from buying to using.
  Prefs::SetString("car_004", "unselect");
  Start();
  Open();
  w.Tap("car_004");
  EXPECT_TRUE(Popup()->txtUse->gameObject()->activeSelf());
  EXPECT_FALSE(Popup()->txtPrice->gameObject()->activeSelf());
  EXPECT_FALSE(Popup()->imgCoin->activeSelf());
  EXPECT_EQ(UiWorld::TextOf(Popup()->btnConfirm->gameObject()), "Use");
  // Cancelling changes nothing but the preview.
  w.Tap("btnCancel");
  EXPECT_FALSE(Popup()->gameObject()->activeSelf());
  EXPECT_EQ(Keys()[0], "selected");
  EXPECT_EQ(shop->meshCarInShop->sprite, shop->lstIconCar[3]);
  w.Tap("car_004");
  w.Tap("btnConfirm");
  EXPECT_EQ(Keys()[3], "selected");
  EXPECT_EQ(Keys()[0], "unselect");
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(shop->indexCurCar(), 3);
}

TEST_F(ShopTest, AfterBuyingTheTenthCarARestartUsesIt) {
  // The tenth price has to stay within this balance, or the buy is refused and the restart finds
  // the first car.
  Prefs::SetInt("coin", 100000);
  Start();
  Open();
  w.Tap("car_010");
  w.Tap("btnConfirm");
  w.Frames(2);
  w.Boot();
  w.Frames(120);
  // The second boot keeps the preferences, so the choice has to come back from them alone.
  ShopController* again = ShopController::Instance();
  EXPECT_EQ(again->indexCurCar(), 9);
  EXPECT_EQ(again->curCar->sprite, again->lstIconCar[9]);
  EXPECT_EQ(Prefs::GetString("car_010"), "selected");
  EXPECT_EQ(Selected(), 1);
}

TEST_F(ShopTest, ClosingKeepsTheCoinBoxOnlyOverAFinishedLevel) {
  Start();
  struct Case {
    bool finished;
    bool boxAfter;
  };
  // The first pass ends with the box hidden, so the second also shows that opening the shop brings
  // it back.
  for (Case c : {Case{false, false}, Case{true, true}}) {
    w.game()->SetFinish(c.finished);
    Open();
    EXPECT_TRUE(w.Shown(w.controller()->boxCoin));
    w.Tap("btnCloseShop");
    EXPECT_FALSE(w.Shown(w.controller()->shop));
    EXPECT_EQ(w.Shown(w.controller()->boxCoin), c.boxAfter);
  }
}

TEST_F(ShopTest, OpeningShowsTheSavedTotalAndTheFreeCoinLabel) {
  Start();
  EXPECT_FALSE(Prefs::HasKey("coin"));
  Open();
  // Opening writes the missing total. The fallback of -1 would show through if the key were still
  // absent.
  EXPECT_EQ(Prefs::GetInt("coin", -1), 0);
  EXPECT_EQ(shop->txtCoinTotal->text, "0");
  EXPECT_EQ(shop->txtCoinWatchAds->text, "+" + std::to_string(w.game()->coinWatchAds()));
}

}  // namespace
}  // namespace inkway::game

namespace inkway::game {
namespace {

// A car the player cannot afford says so: its price turns red and shakes;
// one the player can afford shows the price in its own colour, still.
TEST_F(ShopTest, ACarTooDearShowsItsPriceInRedAndShakesIt) {
  Start();
  const int price = shop->GetCurPrice(3);
  Prefs::SetInt("coin", price - 1);
  Open();
  // Colour and resting position are taken before the tap, because the tap is what changes them.
  const Color own = Popup()->txtPrice->color;
  Text* label = Popup()->txtPrice.Get();
  const Vec2 home = RectTransform::Of(label->gameObject())->anchoredPosition();
  w.Tap("car_004");
  EXPECT_EQ(label->color.r, Popup()->tooDear.r);
  EXPECT_EQ(label->color.g, Popup()->tooDear.g);
  auto* shake = label->gameObject()->GetComponent<Shake>();
  ASSERT_NE(shake, nullptr);
  EXPECT_TRUE(shake->playing());
  w.Frames(60);
  EXPECT_FALSE(shake->playing());
  EXPECT_EQ(RectTransform::Of(label->gameObject())->anchoredPosition().x, home.x)
      << "the shake ends where it began";
  // The balance now just covers the price. The popup is closed and the car tapped again so that
  // the price is judged against the new balance.
  Prefs::SetInt("coin", price);
  w.Tap("btnCancel");
  w.Tap("car_004");
  EXPECT_EQ(label->color.g, own.g) << "affordable again, the price is in its own colour";
  EXPECT_TRUE(Popup()->btnConfirm->interactable());
}

}  // namespace
}  // namespace inkway::game
