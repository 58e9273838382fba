/*
 * Builds the car shop screen: header, coin total, preview stage, a grid of cars, the watch-advert
 * button and the purchase popup. BuildShop puts a ShopController on the screen object and hands it
 * the parts it updates, BuildItem adds an ItemControl for each car, and BuildPopBuy creates the
 * confirm popup that the items share. out.ui, out.carIcons and the price list in o.shop must be
 * filled in beforehand, because they are read while building. The car index ties everything
 * together: grid position, item name, icon and click argument all come from it.
 */
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/TweenControl.h"
#include "game/core/GameController.h"
#include "game/scene/UiIcons.h"
#include "game/scene/UiKit.h"
#include "game/scene/UiPalette.h"
#include "game/scene/UiSceneParts.h"
#include "game/scene/UiShapes.h"
#include "game/ui/IconImage.h"
#include "game/ui/ItemControl.h"
#include "game/ui/PopupConfirm.h"
#include "game/ui/ShopController.h"
#include "game/ui/UIController.h"

namespace inkway::game::ui_parts {

using namespace kit;
using namespace palette;

namespace {

// Columns are 490 apart and rows 188, so this size leaves gaps of 20 and 16 between cards.
constexpr Vec2 kItemSize{470, 172};
// A soft card colour per car, so the grid reads as ten different cars.
const Color kCardTints[] = {Color::Hex(0xFFFFFF), Color::Hex(0xFFF1D6), Color::Hex(0xE3F4FF),
                            Color::Hex(0xE8F8E4), Color::Hex(0xFBE7F3), Color::Hex(0xEFE7FF),
                            Color::Hex(0xFFF6C9), Color::Hex(0xDFF7F4), Color::Hex(0xFFE4DC),
                            Color::Hex(0xE9EEF5)};

// The index is cast straight to ItemControl::NameItem, so the order of that enum decides which
// name belongs to which grid cell and icon. Reordering the enum would mix them up.
void BuildItem(Transform* content, int i, const UiRefs& out) {
  const int col = i % 2, row = i / 2;
  // Two columns, filled row by row: car 5 has col 1 and row 2, so it sits at x 245, y 376 - 376 =
  // 0. Ten cars take five rows from y 376 down to -376, centred on the parent.
  const Vec2 at{col == 0 ? -245.f : 245.f, 376.f - 188.f * static_cast<float>(row)};
  Button* b = RaisedButton(content, ItemControl::Name(static_cast<ItemControl::NameItem>(i)), at,
                           kItemSize, kCardTints[i % 10], 36);
  auto* item = b->gameObject()->AddComponent<ItemControl>();
  item->nameItem = static_cast<ItemControl::NameItem>(i);
  item->SetIndexCar(i);
  Transform* face = Face(b);
  // A car without an entry in carIcons gets an empty image instead of a read past the end of the
  // list.
  IconImage* icon =
      Icon(face, "imgItem", {-30, 4}, {240, 150},
           static_cast<size_t>(i) < out.carIcons.size() ? out.carIcons[static_cast<size_t>(i)]
                                                        : nullptr);
  item->imgItem = icon;
  // The lock veil holds the price, so the price shows only while locked and
  // is the item's first text while the scene starts it locked.
  Image* veil = Panel(face, "locked", {0, 0}, {kItemSize.x, kItemSize.y - 12},
                      Color{0.16f, 0.1f, 0.26f, 0.42f}, 36);
  // The veil covers the card, and a locked car must still react to a tap so that it can be bought.
  veil->raycastTarget = false;
  Icon(veil->transform(), "lock", {-190, 48}, {70, 70}, icons::Lock(kGold, kWhite));
  Image* tag = Panel(veil->transform(), "priceTag", {150, -46}, {150, 64},
                     Color{0.16f, 0.1f, 0.26f, 0.8f}, 32);
  Icon(tag->transform(), "coin", {-48, 0}, {46, 46}, icons::Coin());
  Label(tag->transform(), "txtPrice", "0", 40, kWhite, {18, 0}, {100, 60});
  item->locked = veil->gameObject();
  Ref<ItemControl> ref(item);
  Bind(b, [ref, i] {
    ItemControl* it = ref.Get();
    if (!it) return;
    // The choice is made first and the title set afterwards, so the state tested below already
    // includes whatever this call changed.
    it->OnClickChooseItem(i);
    // The use popup keeps whatever title it had; an owned car gets its own.
    PopupConfirm* pop = ShopController::Instance()->popBuy.Get();
    // The popup is shared by all the items, so its title carries over from one tap to the next
    // unless it is replaced. A car that is not in the Unlocked state keeps the title as it is.
    if (pop && pop->txtTitle && it->stateItem() == ItemControl::StateItem::Unlocked)
      pop->txtTitle->SetText("Use this car?");
  });
}

// The popup lives inside the shop screen, so hiding the shop hides it too. Its references are
// collected in the PopupConfirm, which is returned through out.popBuy.
void BuildPopBuy(Transform* shop, UiRefs& out) {
  Image* dim = Dim(shop, "popBuy");
  auto* pop = dim->gameObject()->AddComponent<PopupConfirm>();
  Transform* p = dim->transform();
  Image* card = Panel(p, "card", {0, 0}, {800, 780}, kCream, 56);
  card->outlineWidth = 8;
  card->outlineColor = kCreamDark;
  Transform* c = card->transform();
  pop->txtTitle = Label(c, "txtTitle", "Buy new car?", 66, kInk, {0, 290}, {700, 110});
  Panel(c, "plate", {0, 60}, {560, 300}, kSky, 44);
  pop->imageItem = Icon(c, "imageItem", {0, 60}, {460, 288}, nullptr);

  Button* confirm = RaisedButton(c, "btnConfirm", {0, -220}, {480, 160}, kGreen, 48);
  Transform* f = Face(confirm);
  pop->txtPrice = Label(f, "txtPrice", "0", 72, kWhite, {45, 0}, {260, 130}, 5, kGreenDark);
  pop->imgCoin = Icon(f, "imgCoin", {-95, 0}, {100, 100}, icons::Coin())->gameObject();
  // "Use" is centred on the same button face where the price and coin stand, so the two sets must
  // not show together; the scene starts with the price.
  Text* use = Label(f, "txtUse", "Use", 72, kWhite, {0, 0}, {400, 130}, 5, kGreenDark);
  use->gameObject()->SetActive(false);
  pop->txtUse = use;
  pop->btnConfirm = confirm;
  // The hiding waits for the handler the popup adds, which runs after the
  // scene's own listeners.
  Ref<GameObject> popRef(dim->gameObject());
  // The popup is looked up again inside the delayed call, because it may have been destroyed
  // between the tap and that moment. The delay of 0 is there for the order of calls, not for a
  // visible pause.
  Bind(confirm, [popRef] {
    GameObject* g = popRef.Get();
    if (!g) return;
    TweenControl::GetInstance()->DelayCall(g->transform(), 0, {g, [popRef] {
                                                                 if (GameObject* h = popRef.Get())
                                                                   h->SetActive(false);
                                                               }});
  });

  Button* cancel = IconButton(c, "btnCancel", {360, 350}, 120, kRed, icons::Close(kWhite));
  // Cancel runs no code of its own and just passes the popup to Bind.
  Bind(cancel, nullptr, dim->gameObject());
  dim->gameObject()->SetActive(false);
  out.popBuy = pop;
}

}  // namespace

// The order of creation is the drawing order, so the purchase popup is built after the grid and
// the advert button in order to cover them. The screen itself is switched off last.
void BuildShop(Transform* root, const UiOptions& o, UiRefs& out) {
  GameObject* shopObj = FullScreen(root, "shop");
  Image* bg = shopObj->AddComponent<Image>();
  bg->color = kCream;
  // The background takes taps that miss the shop's own controls, so they do not reach the screen
  // underneath.
  bg->raycastTarget = true;
  auto* shop = shopObj->AddComponent<ShopController>();
  out.shop = shop;
  out.ui->shop = shopObj;
  Transform* s = shopObj->transform();

  Image* header = Panel(s, "header", {0, 0}, {4000, 250}, kBlue, 0, kTop);
  Label(header->transform(), "title", "Car Shop", 80, kWhite, {-90, -20}, {500, 140}, 6, kBlueDark);
  Button* close =
      IconButton(s, "btnCloseShop", {40, -55}, 140, kRed, icons::Close(kWhite), kTopLeft);
  Bind(close, [] { ShopController::Instance()->CloseShop(); });
  // Under the coin box, which shows over it whenever the shop is open.
  Image* total =
      Panel(s, "coinTotal", {-40, -70}, {330, 120}, Color{0.16f, 0.1f, 0.26f, 1}, 60, kTopRight);
  shop->txtCoinTotal =
      Label(total->transform(), "txtCoinTotal", "0", 64, kWhite, {40, 0}, {200, 110});

  GameObject* stage = Element(s, "preview", {0, -275}, {960, 360}, kTop);
  Panel(stage->transform(), "plate", {0, 0}, {960, 360}, kSky, 50);
  Image* floor = Panel(stage->transform(), "floor", {0, -118}, {640, 60}, Color{1, 1, 1, 0.5f}, 30);
  floor->shape = ImageShape::Ellipse;
  // Previews the first car until the controller sets another one, or nothing when there are no
  // icons.
  shop->meshCarInShop = Icon(stage->transform(), "meshCarInShop", {40, 0}, {480, 300},
                             out.carIcons.empty() ? nullptr : out.carIcons.front());
  Image* badge =
      Panel(stage->transform(), "inUse", {-340, 110}, {240, 110}, Color{1, 1, 1, 0.85f}, 30);
  Label(badge->transform(), "label", "In use", 30, kInkSoft, {0, 34}, {220, 40});
  shop->curCar = Icon(badge->transform(), "curCar", {0, -14}, {110, 69}, nullptr);

  GameObject* content = Element(s, "itemsArea", {0, -650}, {980, 950}, kTop);
  // The highlight sits under the items so it reads as a frame round the car in use.
  Image* glow = Panel(content->transform(), "highLight", {-245, 376},
                      {kItemSize.x + 34, kItemSize.y + 34}, kGold, 50);
  // The glow starts behind car 0, at that item's grid position, and is 34 larger in both
  // directions, so a rim of 17 shows on each side.
  glow->raycastTarget = false;
  glow->outlineWidth = 6;
  glow->outlineColor = kOrange;
  shop->SetHighLight(glow->gameObject());
  // The cars get a parent of their own, so the highlight is not among the children of contentItem
  // and child i there is car i.
  GameObject* items = Element(content->transform(), "contentItem", {0, 0}, {980, 950});
  shop->contentItem = items->transform();
  for (int i = 0; i < ShopController::kCarCount; ++i) BuildItem(items->transform(), i, out);

  // Clear of the banner advert along the bottom edge.
  Button* ads = RaisedButton(s, "btnWatchAds", {0, 165}, {620, 140}, kGreen, 46, kBottom);
  Icon(Face(ads), "ad", {-220, 0}, {110, 80}, icons::Video(kWhite, kGreenDark));
  shop->txtCoinWatchAds =
      Label(Face(ads), "txtCoinWatchAds", "+0", 64, kWhite, {10, 0}, {240, 120}, 5, kGreenDark);
  Icon(Face(ads), "coin", {190, 0}, {90, 90}, icons::Coin());
  Bind(ads, [] { GameController::Instance()->OnWatchAdsGetCoin(); });
  out.btnWatchAds = ads;

  BuildPopBuy(s, out);
  shop->popBuy = out.popBuy;
  // The same icon list was used by BuildItem, so an index means the same car in the grid and in
  // the controller.
  shop->lstIconCar = out.carIcons;
  shop->lstPrice = o.shop.lstPrice;
  shopObj->SetActive(false);
}

}  // namespace inkway::game::ui_parts
