/*
 * Builds the playing screen, the coin box with its flying coin, the overlays and the loading
 * screen under the canvas root that BuildUi passes in. The builders create objects with the kit
 * helpers and leave pointers in out.ui or `out` for other code to use, so out.ui must be set
 * before all but BuildLoading. Handlers that need a controller fetch it through Instance() when
 * they run, which lets the controllers be built later. Handlers that touch a UI object hold it by
 * Ref and check it first.
 */
#include <filesystem>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundController.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/scene/UiIcons.h"
#include "game/scene/UiKit.h"
#include "game/scene/UiPalette.h"
#include "game/scene/UiSceneParts.h"
#include "game/scene/UiShapes.h"
#include "game/ui/AnimCountTxt.h"
#include "game/ui/GameLoadingBar.h"
#include "game/ui/HintButton.h"
#include "game/ui/IconImage.h"
#include "game/ui/ShopController.h"
#include "game/ui/Toast.h"
#include "game/ui/UIController.h"
#include "game/ui/UiEffects.h"

namespace inkway::game::ui_parts {

using namespace kit;
using namespace palette;

namespace {

// Children are placed around the centre of the 520-wide plate: minus spans -245 to -145, the
// number -125 to 5, plus 25 to 125 and Go 135 to 245.
void BuildLevelJump(Transform* root, const UiOptions& o, UiRefs& out) {
  // The level-jump tool: a number stepped with - and +, then Go.
  GameObject* jump = Element(root, "levelJump", {30, 330}, {520, 130}, Vec2{0, 0});
  Panel(jump->transform(), "plate", {0, 0}, {520, 130}, Color{0.16f, 0.1f, 0.26f, 0.85f}, 30);
  Text* field = Label(jump->transform(), "txtLevelCheat", "1", 56, kWhite, {-60, 0}, {130, 110});
  // WireUi later hands this field to LevelManager.
  out.txtLevelCheat = field;
  Ref<Text> fieldRef(field);
  auto step = [fieldRef](int by) {
    Text* t = fieldRef.Get();
    if (!t) return;
    int n = 1;
    // std::stoi throws on text without a leading number and on one too large for an int; both
    // count as 1. An empty field therefore steps up to 2.
    try {
      n = std::stoi(t->text);
    } catch (...) {
      n = 1;
    }
    // The number never drops below 1: stepping down from 1 gives max(1, 0).
    t->SetText(std::to_string(std::max(1, n + by)));
  };
  Button* minus = RaisedButton(jump->transform(), "btnLevelDown", {-195, 0}, {100, 100}, kBlue, 30);
  Label(Face(minus), "label", "-", 64, kWhite, {0, 0}, {100, 90});
  Bind(minus, [step] { step(-1); });
  Button* plus = RaisedButton(jump->transform(), "btnLevelUp", {75, 0}, {100, 100}, kBlue, 30);
  Label(Face(plus), "label", "+", 64, kWhite, {0, 0}, {100, 90});
  Bind(plus, [step] { step(1); });
  Button* go = RaisedButton(jump->transform(), "btnCheat", {190, 0}, {110, 100}, kGreen, 30);
  Label(Face(go), "label", "Go", 48, kWhite, {0, 0}, {110, 90});
  Bind(go, [] { LevelManager::Instance()->CheatLevel(); });
  // Hidden instead of left out, so that out.txtLevelCheat is set in either case.
  jump->SetActive(o.debug);
}

}  // namespace

// Fills the main panel with the level title and two columns of round buttons, then adds the hand
// and the level-jump tool beside the panel, under the root.
void BuildMain(Transform* root, const UiOptions& o, UiRefs& out) {
  UIController* ui = out.ui;
  GameObject* main = FullScreen(root, "mainPanel");
  ui->mainPanel = main;
  Transform* m = main->transform();

  GameObject* levelBox = Element(m, "levelBox", {0, -70}, {560, 150}, kTop);
  Panel(levelBox->transform(), "plate", {0, 0}, {460, 130}, Color{1, 1, 1, 0.9f}, 65)
      ->raycastTarget = false;
  ui->level = Label(levelBox->transform(), "level", "Level 1", 76, kInk, {0, 0}, {460, 130});

  // Both columns start 60 below the top and step by 180, which leaves 30 between buttons 150 high.
  // A new button goes at -600.
  Button* setting =
      IconButton(m, "btnSetting", {40, -60}, 150, kPurple, icons::Gear(kWhite, kPurple), kTopLeft);
  Bind(setting, [] { UIController::Instance()->OpenSetting(); });

  Button* shopBtn =
      IconButton(m, "btnShop", {40, -240}, 150, kOrange, icons::Cart(kWhite), kTopLeft);
  ui->btnShop = shopBtn->gameObject();
  // The coin box is built hidden, so opening the shop also has to turn it on.
  Bind(shopBtn, [] {
    ShopController* shop = ShopController::Instance();
    shop->OpenShop();
    UIController::Instance()->ActiveBoxCoin(true);
    // The preview starts on the car in use.
    shop->SetSkinCar(shop->indexCurCar());
  });

  Button* mapBtn = RaisedButton(m, "btnMap", {40, -420}, {150, 150}, kBlue, 75, kTopLeft);
  Icon(Face(mapBtn), "icon", {0, 0}, {80, 80}, icons::Grid(kWhite));
  Bind(mapBtn, [] { UIController::Instance()->OpenMap(); });

  Button* reset =
      IconButton(m, "btnReset", {-40, -60}, 150, kBlue, icons::Reset(kWhite), kTopRight);
  Bind(reset, [] { LevelManager::Instance()->ResetCurLevel(true); });

  // Built from RaisedButton because IconButton holds a single centred icon; here the main icon
  // moves up by 8 to make room for the advert badge.
  Button* skip = RaisedButton(m, "btnSkip", {-40, -240}, {150, 150}, kGreen, 75, kTopRight);
  Icon(Face(skip), "icon", {0, 8}, {78, 78}, icons::Skip(kWhite));
  Icon(Face(skip), "ad", {40, -44}, {56, 40}, icons::Video(kWhite, kGreenDark));
  Bind(skip, [] { GameController::Instance()->OnClickSkipLevel(); });

  Button* hint = RaisedButton(m, "btnHint", {-40, -420}, {150, 150}, kGold, 75, kTopRight);
  Icon(Face(hint), "icon", {0, 8}, {84, 84}, icons::Bulb(kWhite, kInk));
  GameObject* adBadge =
      Icon(Face(hint), "ad", {40, -44}, {56, 40}, icons::Video(kWhite, kGoldDark))->gameObject();
  GameObject* coinBadge = Element(Face(hint), "price", {0, -62}, {150, 50});
  Panel(coinBadge->transform(), "plate", {0, 0}, {130, 48}, Color{0.16f, 0.1f, 0.26f, 0.9f}, 24)
      ->raycastTarget = false;
  Icon(coinBadge->transform(), "coin", {-40, 0}, {40, 40}, icons::Coin());
  Label(coinBadge->transform(), "txtHintPrice", std::to_string(o.hintPrice), 32, kWhite, {18, 0},
        {80, 44});
  // HintButton receives both badges, since the price is meant for when no advert can unlock the
  // hint.
  auto* hintState = hint->gameObject()->AddComponent<HintButton>();
  hintState->button = hint;
  hintState->adBadge = adBadge;
  hintState->coinBadge = coinBadge;
  Bind(hint, [] { GameController::Instance()->OnClickHint(); });

  // Placed under the root after the main panel, so it is drawn over the buttons and does not
  // depend on the panel being active.
  GameObject* hand = Element(root, "handSuggest", {0, -80}, {250, 250});
  hand->AddComponent<IconImage>()->sprite = icons::Hand();
  hand->AddComponent<HandHintMotion>();
  hand->SetActive(false);
  ui->handSuggest = hand;
  BuildLevelJump(root, o, out);
}

// The amount is shown by one AnimCountTxt on the label, shared by UIController and by the
// CoinBoxText on the box. Both must point to the same counter.
void BuildCoinBox(Transform* root, const UiOptions& o, UiRefs& out) {
  UIController* ui = out.ui;
  Image* box =
      Panel(root, "boxCoin", {-40, -70}, {330, 120}, Color{0.16f, 0.1f, 0.26f, 1}, 60, kTopRight);
  box->raycastTarget = false;
  Icon(box->transform(), "coin", {-112, 0}, {96, 96}, icons::Coin());
  Text* coins = Label(box->transform(), "animTxtCoin", "0", 64, kWhite, {40, 0}, {200, 110});
  auto* counter = coins->gameObject()->AddComponent<AnimCountTxt>();
  ui->SetAnimTxtCoin(counter);
  box->gameObject()->AddComponent<CoinBoxText>()->counter = counter;
  // Hidden until something asks for it, such as the shop button.
  box->gameObject()->SetActive(false);
  ui->boxCoin = box->gameObject();

  // The flying coin, above the coin box it flies to.
  GameObject* fly = Element(root, "coinFly", {0, 0}, {120, 120});
  auto* skeleton = fly->AddComponent<SkeletonGraphic>();
  const std::filesystem::path file = o.assets / "ui" / "coin_fly.json";
  // The skeleton is optional: without it the object still exists and out.ui->coinFly is still set,
  // only with no data. An empty assets path is tested first because the file name would then be
  // looked up in the working directory.
  if (!o.assets.empty() && std::filesystem::exists(file)) {
    skeleton->skeletonDataAsset = SkeletonJson::ReadFile(file);
  } else {
    Log::Info("no flying-coin skeleton at " + file.string());
  }
  fly->SetActive(false);
  ui->coinFly = skeleton;
}

// Adds the transition, the toast and the touch blocker, in that drawing order. Transition and
// toast start inactive; the blocker is left active here.
void BuildOverlays(Transform* root, const UiOptions&, UiRefs& out) {
  UIController* ui = out.ui;
  // The transition: a cream wash that swells from the centre and clears.
  GameObject* transfer = FullScreen(root, "objTransfer");
  // Radius 0 because the next line turns the panel into an ellipse anyway.
  Image* veil = Panel(transfer->transform(), "veil", {0, 0}, {2600, 2600}, kCream, 0);
  veil->shape = ImageShape::Ellipse;
  veil->raycastTarget = false;
  transfer->AddComponent<TransferEffect>()->veil = veil;
  transfer->SetActive(false);
  ui->objTransfer = transfer;

  // The banner that explains a reset or a stroke that did not start; it
  // lets every touch through.
  Image* plate = Panel(root, "toast", {0, 420}, {940, 150}, Color{0.16f, 0.1f, 0.26f, 0.92f}, 75);
  plate->raycastTarget = false;
  auto* toast = plate->gameObject()->AddComponent<Toast>();
  toast->background = plate;
  toast->label = Label(plate->transform(), "text", "", 50, kWhite, {0, 0}, {880, 140});
  // The label is 880 wide on a plate of 940, so wrapped lines keep 30 clear at each end.
  toast->label->wrap = true;
  plate->gameObject()->SetActive(false);
  ui->toast = toast;

  GameObject* block = FullScreen(root, "blockInput");
  Image* blocker = block->AddComponent<Image>();
  // Fully transparent but still a raycast target, so it stops touches without being seen. Being
  // later than the panels, it covers them too.
  blocker->color = Color{0, 0, 0, 0};
  blocker->raycastTarget = true;
  ui->blockInput = block;
}

// Builds the screen that covers the game until loading finishes. Being last under the root, it
// lies over everything else, and its sky image takes the touches meanwhile.
void BuildLoading(Transform* root, const UiOptions&, UiRefs& out) {
  GameObject* screen = FullScreen(root, "loadingScreen");
  Image* sky = screen->AddComponent<Image>();
  sky->color = Color::Hex(0x6EC6FF);
  sky->raycastTarget = true;
  Transform* s = screen->transform();
  // Rolling hills and an inked road, drawn from shapes.
  Image* hill = Panel(s, "hill", {0, -700}, {2400, 1100}, Color::Hex(0x7BD389), 0);
  hill->shape = ImageShape::Ellipse;
  Image* hill2 = Panel(s, "hillFront", {-500, -900}, {1800, 1000}, Color::Hex(0x5CC071), 0);
  hill2->shape = ImageShape::Ellipse;
  Icon(s, "sun", {330, 640}, {260, 260},
       shapes::Make("sun", {shapes::Circle(0.5f, 0.5f, 0.5f, Color::Hex(0xFFE58A)),
                            shapes::Circle(0.5f, 0.5f, 0.4f, Color::Hex(0xFFD45C))}));
  Label(s, "title", "Inkway", 170, kWhite, {0, 420}, {1000, 220}, 10, kInk);
  Label(s, "subtitle", "Draw the road. Drive the car!", 52, kInk, {0, 270}, {1000, 80});
  Icon(
      s, "stroke", {0, -20}, {760, 200},
      shapes::Make("stroke",
                   {shapes::Line(
                       {{0.02f, 0.3f}, {0.25f, 0.55f}, {0.5f, 0.45f}, {0.75f, 0.6f}, {0.98f, 0.5f}},
                       0.12f, kInk)}));
  // Calling front() on an empty vector is undefined, so with no skins configured the car is left
  // out.
  if (!out.carIcons.empty()) Icon(s, "car", {-160, 120}, {320, 200}, out.carIcons.front());

  GameObject* barObj = Element(s, "loadingBar", {0, -420}, {780, 90});
  Panel(barObj->transform(), "trough", {0, 0}, {780, 90}, Color{0.16f, 0.1f, 0.26f, 0.55f}, 45);
  // The fill is smaller than the 780 by 90 trough, which leaves a border of 15 at the ends and 14
  // above and below.
  Image* fill = Panel(barObj->transform(), "fill", {0, 0}, {750, 62}, kGreen, 31);
  // Belongs to the screen, not the bar. Its lower edge is at -370 and the bar's top at -375, so
  // the two do not overlap.
  Text* percent = Label(s, "percent", "0%", 56, kWhite, {0, -330}, {400, 80}, 5, kInk);
  auto* bar = barObj->AddComponent<GameLoadingBar>();
  bar->progressImage = fill;
  bar->progressText = percent;
  Ref<GameObject> screenRef(screen);
  // Runs when the bar finishes: the game is marked as loaded and the theme changed before the
  // screen disappears. The bar is a child of that screen, so hiding comes last.
  bar->onLoadingFinish.AddPersistentListener([screenRef] {
    GameController::Instance()->SetLoadDone(true);
    SoundController::Instance()->ChangeTheme(ScreenState::GAMEPLAY);
    if (GameObject* g = screenRef.Get()) g->SetActive(false);
  });
  out.loadingBar = bar;
  // BuildUi also lists this screen as a blocker for the keyboard shortcuts.
  out.loadingScreen = screen;
}

}  // namespace inkway::game::ui_parts
