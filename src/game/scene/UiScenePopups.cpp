/*
 * Builds the win panel, the settings panel and the rate, coming-soon and no-internet popups. Each
 * one starts as a switched-off dimmed screen from Popup, gets a titled Card, and is then filled
 * with labels, icons and buttons. References to the parts that change at run time are stored in
 * the UIController that out.ui points to, so out.ui must be set first. Button handlers look up
 * GameController or UIController when tapped, so those instances are not needed while the scene is
 * being built.
 */
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/scene/UiIcons.h"
#include "game/scene/UiKit.h"
#include "game/scene/UiPalette.h"
#include "game/scene/UiSceneParts.h"
#include "game/scene/UiShapes.h"
#include "game/ui/AnimCountTxt.h"
#include "game/ui/IconImage.h"
#include "game/ui/SpringButton.h"
#include "game/ui/UIController.h"
#include "game/ui/UiEffects.h"

namespace inkway::game::ui_parts {

using namespace kit;
using namespace palette;

namespace {

// A popup: the dimmed screen, a cream card and a coloured ribbon with the title.
Transform* Card(Transform* screen, Vec2 size, const std::string& title, Color ribbon) {
  Image* card = Panel(screen, "card", {0, 0}, size, kCream, 56);
  card->outlineWidth = 8;
  card->outlineColor = kCreamDark;
  // Half the card's height puts the ribbon's centre on the card's top edge, and its width follows
  // the card: a card of 840 by 760 gets a ribbon about 655 wide at y 380.
  Image* band =
      Panel(card->transform(), "ribbon", {0, size.y * 0.5f}, {size.x * 0.78f, 130}, ribbon, 40);
  band->outlineWidth = 6;
  band->outlineColor = shapes::Darker(ribbon, 0.75f);
  Label(band->transform(), "title", title, 64, kWhite, {0, 0}, {size.x * 0.78f, 120}, 5,
        shapes::Darker(ribbon, 0.55f));
  return card->transform();
}

// The object is switched off before the caller adds anything to it, so the popup stays hidden
// until other code activates it through the stored reference.
GameObject* Popup(Transform* root, const std::string& name) {
  Image* dim = Dim(root, name);
  dim->gameObject()->SetActive(false);
  return dim->gameObject();
}

// The label box is 30 narrower and 20 lower than the button, which keeps the text off the rounded
// edge, and its outline is a darker shade of the face colour.
Button* TextButton(Transform* parent, const std::string& name, const std::string& text, Vec2 pos,
                   Vec2 size, Color face, int fontSize = 60) {
  Button* b = RaisedButton(parent, name, pos, size, face, 36);
  Label(Face(b), "label", text, fontSize, kWhite, {0, 0}, {size.x - 30, size.y - 20}, 4,
        shapes::Darker(face, 0.55f));
  return b;
}

// Twelve wedges from the centre of a unit square, 30 degrees apart and 14 degrees wide, leaving 16
// degrees empty between neighbours. Wedge 1, for instance, runs from 23 to 37 degrees.
UiSprite Rays() {
  std::vector<ShapePart> parts;
  constexpr int kRays = 12;
  for (int i = 0; i < kRays; ++i) {
    const float a0 = (static_cast<float>(i) * 360.f / kRays - 7.f) * kDeg2Rad;
    const float a1 = (static_cast<float>(i) * 360.f / kRays + 7.f) * kDeg2Rad;
    parts.push_back(shapes::Poly({{0.5f, 0.5f},
                                  {0.5f + 0.5f * std::cos(a0), 0.5f + 0.5f * std::sin(a0)},
                                  {0.5f + 0.5f * std::cos(a1), 0.5f + 0.5f * std::sin(a1)}},
                                 Color{1, 0.97f, 0.8f, 0.2f}));
  }
  // A brighter disc of radius 0.2 covers the middle, where the tips of the wedges meet.
  parts.push_back(shapes::Circle(0.5f, 0.5f, 0.2f, Color{1, 0.95f, 0.7f, 0.35f}));
  return shapes::Make("rays", std::move(parts));
}

}  // namespace

// The effect layer is created before the card, so in drawing order it lies behind the card. Both
// the effect and the Continue button have their own active state, so activating the panel alone
// shows neither of them.
void BuildWin(Transform* root, const UiOptions&, UiRefs& out) {
  UIController* ui = out.ui;
  GameObject* win = Popup(root, "winPanelOb");
  ui->winPanelOb = win;
  Transform* w = win->transform();

  GameObject* fx = Element(w, "fx_win", {0, 330}, {1100, 1100});
  auto* effect = fx->AddComponent<WinEffect>();
  // The effect component receives bare transforms for the rays, sparkles and confetti, so these
  // objects must stay alive as long as it moves them.
  effect->rays = Icon(fx->transform(), "rays", {0, 0}, {1100, 1100}, Rays())->transform();
  const Vec2 sparkleAt[] = {{-380, 260}, {400, 200}, {-300, -220},
                            {340, -300}, {0, 420},   {-450, -20}};
  for (int i = 0; i < 6; ++i)
    effect->sparkles.emplace_back(Icon(fx->transform(), "sparkle" + std::to_string(i), sparkleAt[i],
                                       {90, 90}, icons::Star(kWhite))
                                      ->transform());
  const Color bits[] = {kRed, kGold, kGreen, kBlue, kPurple, kOrange, Color::Hex(0xFF77A9)};
  // The seven colours repeat through i % 7, so the 28 pieces come out as four of each.
  for (int i = 0; i < 28; ++i) {
    Image* bit =
        Panel(fx->transform(), "confetti" + std::to_string(i), {0, 0}, {22, 36}, bits[i % 7], 4);
    // The confetti must not catch taps meant for the buttons of the panel.
    bit->raycastTarget = false;
    effect->confetti.emplace_back(bit->transform());
  }
  fx->SetActive(false);
  ui->fx_win = fx;

  Transform* card = Card(w, {840, 760}, "Level Complete!", kOrange);
  // Cleared before filling, so the list holds just these three stars even if it had entries
  // before. The loop places them at x -190, 0 and 190, the middle one larger and 40 higher.
  ui->winStars.clear();
  for (int i = 0; i < 3; ++i)
    ui->winStars.emplace_back(Icon(card, "star" + std::to_string(i),
                                   {-190.f + 190.f * i, i == 1 ? 520.f : 480.f},
                                   i == 1 ? Vec2{200, 200} : Vec2{160, 160}, icons::Star(kGold)));
  ui->txtPar = Label(card, "txtPar", "", 40, kInkSoft, {0, 282}, {700, 56});
  Label(card, "rewardTitle", "Reward", 52, kInkSoft, {0, 230}, {600, 80});
  // The figure starts clear of the coin, with room for three digits.
  IconImage* coin = Icon(card, "ImgCoin", {-150, 110}, {130, 130}, icons::Coin());
  ui->ImgCoin = coin->transform();
  Text* reward =
      Label(card, "animTxtReward", "0", 110, kGold, {90, 110}, {310, 150}, 7, kOrangeDark);
  reward->alignment = TextAnchor::MiddleLeft;
  // The counter component goes on the same object as the Text, and that component is what
  // UIController keeps, not the Text.
  ui->animTxtReward = reward->gameObject()->AddComponent<AnimCountTxt>();

  Button* x2 = RaisedButton(card, "btnX2Reward", {0, -80}, {600, 160}, kGreen, 48);
  Icon(Face(x2), "ad", {-200, 0}, {110, 80}, icons::Video(kWhite, kGreenDark));
  Label(Face(x2), "label", "Claim x2", 68, kWhite, {50, 0}, {400, 140}, 5, kGreenDark);
  Bind(x2, [] { GameController::Instance()->OnClickX2Reward(); });
  out.btnX2Reward = x2;

  Button* cont = TextButton(card, "btnContinue", "No, thanks", {0, -270}, {440, 120}, kBlue, 52);
  // The argument is false here, whereas the advert reward for skipping a level calls NextLevel
  // with true.
  Bind(cont, [] { GameController::Instance()->NextLevel(false); });
  // Starts hidden separately from the panel, so it has to be activated through ui->btnContinue
  // before the player can decline the doubled reward.
  cont->gameObject()->SetActive(false);
  ui->btnContinue = cont->gameObject();
}

// The two toggles share one table-driven loop, so a further on/off setting needs a table row plus
// its own pair of names, which the loop currently picks with a two-way choice.
void BuildSettings(Transform* root, const UiOptions&, UiRefs& out) {
  UIController* ui = out.ui;
  GameObject* panel = Popup(root, "settingPanelOb");
  ui->settingPanelOb = panel;
  Transform* card = Card(panel->transform(), {820, 900}, "Settings", kPurple);

  Button* close = IconButton(card, "btnCloseSetting", {370, 420}, 120, kRed, icons::Close(kWhite));
  Bind(close, [] { UIController::Instance()->CloseSetting(); });

  // One toggle: its button name, caption and height on the card, the UIController fields that
  // receive the on and off faces, the icons for both, and the method a tap calls.
  struct Row {
    const char* button;
    const char* label;
    float y;
    Ref<GameObject>* on;
    Ref<GameObject>* off;
    UiSprite onIcon, offIcon;
    void (UIController::*handler)();
  };
  // The rows are 190 apart and each plate is 160 high, which leaves 30 between them. The field
  // addresses point into *ui, so the loop below writes straight into the controller.
  const Row rows[] = {
      {"btnMusic", "Music", 200, &ui->musicOb, &ui->musicOffOb, icons::Speaker(kWhite, true),
       icons::Speaker(kWhite, false), &UIController::OnClickMusic},
      {"btnVibrate", "Vibration", 10, &ui->vibrateOb, &ui->vibrateOffOb,
       icons::Vibration(kWhite, true), icons::Vibration(kWhite, false),
       &UIController::OnClickVibrate},
  };
  for (const Row& r : rows) {
    Image* plate = Panel(card, std::string(r.button) + "Row", {0, r.y}, {680, 160}, kCreamDark, 40);
    Label(plate->transform(), "label", r.label, 60, kInk, {-120, 0}, {400, 120})->alignment =
        TextAnchor::MiddleLeft;
    Button* b = RaisedButton(plate->transform(), r.button, {220, 0}, {200, 130}, kGrey, 40);
    // Comparing with a std::string compares the characters; two const char pointers would compare
    // addresses instead.
    const bool music = r.button == std::string("btnMusic");
    // Each state is a coloured face of its own with its icon, so on and off
    // read at a glance.
    auto state = [&](const char* name, Color face, const UiSprite& icon) {
      Image* img = Panel(Face(b), name, {0, 0}, {200, 118}, face, 40);
      // Both faces cover the button, so they must let taps through to it.
      img->raycastTarget = false;
      Icon(img->transform(), "icon", {0, 0}, {86, 86}, icon);
      return img->gameObject();
    };
    *r.on = state(music ? "musicOb" : "vibrateOb", kGreen, r.onIcon);
    GameObject* off = state(music ? "musicOffOb" : "vibrateOffOb", kGrey, r.offIcon);
    // The on and off faces lie at the same place, so one of them has to be hidden. The scene
    // starts with the on face showing, and the controller holds both references to swap them.
    off->SetActive(false);
    *r.off = off;
    // Copied into a local because r refers to the rows array, which is gone once this function
    // returns, while the button keeps the lambda.
    auto handler = r.handler;
    Bind(b, [handler] { (UIController::Instance()->*handler)(); });
  }

  GameObject* info = Element(card, "informationUsOb", {0, -250}, {680, 160});
  // The controller keeps the wrapper element rather than the button, so the whole row can be
  // switched as one object.
  ui->informationUsOb = info;
  Button* btnInfo = RaisedButton(info->transform(), "btnInfo", {0, 0}, {560, 150}, kOrange, 44);
  Icon(Face(btnInfo), "icon", {-200, 0}, {80, 80}, icons::Info(kWhite));
  Label(Face(btnInfo), "label", "Rate & Info", 60, kWhite, {40, 0}, {420, 120}, 4, kOrangeDark);
  Bind(btnInfo, [] { UIController::Instance()->OnClickInfo(); });
}

// The three popups are independent of each other. The rate and coming-soon popups pass themselves
// to Bind along with their buttons; the offline one has no button.
void BuildPopups(Transform* root, const UiOptions&, UiRefs& out) {
  UIController* ui = out.ui;

  GameObject* rate = Popup(root, "ratePop");
  ui->ratePop = rate;
  Transform* rc = Card(rate->transform(), {860, 820}, "Rate Us", kBlue);
  Label(rc, "question", "Enjoying the game? Tap a star!", 50, kInk, {0, 250}, {760, 120})->wrap =
      true;
  // Emptied first so that position i in the list belongs to star i, the same index the tap handler
  // passes.
  ui->starImgs.clear();
  for (int i = 0; i < 5; ++i) {
    const std::string name = "btnStar" + std::to_string(i + 1);
    // A fully transparent panel serves as the tap area. The five centres run from x -300 to 300 in
    // steps of 150, so areas 140 wide leave 10 between them.
    Image* hit = Panel(rc, name, {-300.f + 150.f * static_cast<float>(i), 50}, {140, 140},
                       Color{1, 1, 1, 0}, 0);
    Button* star = hit->gameObject()->AddComponent<Button>();
    hit->gameObject()->AddComponent<SimpleTween::SpringButton>();
    Icon(hit->transform(), "empty", {0, 0}, {130, 130}, icons::StarOutline(kCreamDark, kGrey));
    IconImage* lit = Icon(hit->transform(), "starImg" + std::to_string(i + 1), {0, 0}, {130, 130},
                          icons::Star(kGold));
    // The gold star lies over the grey outline with zero alpha, so a star lights up when its alpha
    // is raised, with no object being switched on.
    lit->color = Color{1, 1, 1, 0};
    ui->starImgs.emplace_back(lit);
    // The object names count from 1 but the handler counts from 0: tapping btnStar1 calls
    // RatePopUP(0) and btnStar5 calls RatePopUP(4).
    Bind(star, [i] { UIController::Instance()->RatePopUP(i); });
  }
  Button* go = TextButton(rc, "btnRate", "Rate", {0, -170}, {480, 150}, kGreen, 64);
  Bind(
      go, [] { UIController::Instance()->GotoRate(); }, rate);
  Button* no = TextButton(rc, "btnNoRate", "Not now", {0, -330}, {360, 110}, kGrey, 48);
  Bind(
      no, [] { UIController::Instance()->Norate(); }, rate);

  GameObject* soon = Popup(root, "comingSoon");
  ui->comingSoon = soon;
  Transform* sc = Card(soon->transform(), {820, 760}, "Coming Soon!", kGreen);
  Icon(sc, "icon", {0, 140}, {220, 220}, icons::Star(kGold));
  Label(sc, "text", "New levels are on the way. Stay tuned!", 50, kInk, {0, -50}, {700, 160})
      ->wrap = true;
  Button* ok = TextButton(sc, "btnCloseComingSoon", "OK", {170, -250}, {300, 140}, kGreen, 64);
  // OK has no handler of its own; the popup object is all that Bind is given to act on.
  Bind(ok, nullptr, soon);
  Button* toMap = TextButton(sc, "btnMapComingSoon", "Levels", {-170, -250}, {300, 140}, kBlue, 60);
  Bind(
      toMap, [] { UIController::Instance()->OpenMap(); }, soon);

  // This popup offers nothing to tap, so the player cannot dismiss it from here; it has to be
  // hidden through ui->noInternetPopup.
  GameObject* offline = Popup(root, "noInternetPopup");
  ui->noInternetPopup = offline;
  Transform* oc = Card(offline->transform(), {820, 700}, "No Internet", kRed);
  Icon(oc, "icon", {0, 130}, {240, 200}, icons::WifiOff(kInkSoft, kRed));
  Label(oc, "text",
        "Please check your connection. The game goes on as soon as you are back online.", 46, kInk,
        {0, -130}, {700, 220})
      ->wrap = true;
}

}  // namespace inkway::game::ui_parts
