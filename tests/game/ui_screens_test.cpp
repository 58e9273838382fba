/*
 * Boots the game's screens and checks what the player would see, hear and find saved after each
 * action. Each test builds its own world, writes saved values before or after Boot as the case
 * needs, steps frames or seconds, and reads objects, Prefs, recorded sounds, vibration requests
 * and opened links. The groups run from start and loading through the win screen, rating and
 * settings to plain show and hide calls and the wiring of buttons and fields.
 */
#include <gtest/gtest.h>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/ui/Graphic.h"
#include "game/audio/SoundController.h"
#include "game/ui/AnimCountTxt.h"
#include "game/ui/GameLoadingBar.h"
#include "game/ui/IconImage.h"
#include "game/ui/PopupConfirm.h"
#include "game/ui/ShopController.h"
#include "game/ui/UiEffects.h"
#include "game/ui_fixture.h"

namespace inkway::game {
namespace {

using test::UiWorld;

// Collects log messages for as long as it lives. The listener keeps a pointer to this object, so
// it is removed in the destructor, and a copy would remove the same id a second time.
struct LogCapture {
  LogCapture() {
    id = Log::AddListener([this](LogLevel, const std::string& m) { lines.push_back(m); });
  }
  ~LogCapture() { Log::RemoveListener(id); }
  int Count(const std::string& line) const {
    int n = 0;
    for (auto& l : lines) n += l == line;
    return n;
  }
  std::vector<std::string> lines;
  int id = 0;
};

TEST(UiStartTest, EveryStartTurnsMusicAndVibrationBackOn) {
  UiWorld w;
  Prefs::SetInt("music", 0);
  Prefs::SetInt("isVibrate", 0);
  w.Boot();
  w.Frames(1);
  // The fallback of -1 tells a key that is missing from one that holds 0.
  EXPECT_EQ(Prefs::GetInt("music", -1), 1);
  EXPECT_EQ(Prefs::GetInt("isVibrate", -1), 1);
  EXPECT_TRUE(SoundController::Instance()->isMusic());
  EXPECT_FALSE(SoundController::Instance()->MainTheme->mute());
  UIController* ui = w.controller();
  ui->OpenSetting();
  EXPECT_TRUE(w.Shown(ui->musicOb));
  EXPECT_FALSE(w.Shown(ui->musicOffOb));
  EXPECT_TRUE(w.Shown(ui->vibrateOb));
  EXPECT_FALSE(w.Shown(ui->vibrateOffOb));
  EXPECT_TRUE(w.Shown(ui->informationUsOb));
}

TEST(UiStartTest, MainScreenAfterStartAndShopShownForHalfASecond) {
  UiWorld w;
  w.Boot();
  w.Frames(1);
  UIController* ui = w.controller();
  EXPECT_TRUE(w.Shown(ui->mainPanel));
  for (auto* hidden :
       {&ui->boxCoin, &ui->settingPanelOb, &ui->winPanelOb, &ui->fx_win, &ui->blockInput})
    EXPECT_FALSE(w.Shown(*hidden));
  EXPECT_TRUE(w.Shown(ui->shop));
  // With the frame before it this passes half a second, while loading still has over a second to
  // go, so the loading screen must still be up.
  w.Seconds(0.55f);
  EXPECT_FALSE(w.Shown(ui->shop));
  EXPECT_TRUE(w.Shown(Ref<GameObject>(w.ui.loadingScreen)));
}

TEST(UiStartTest, LevelLabelShowsTheSavedIndexPlusOne) {
  struct Case {
    int saved;
    const char* label;
  };
  for (Case c : {Case{0, "Level 1"}, Case{14, "Level 15"}}) {
    // Fifteen levels are needed for the saved index 14 to exist; it is the last one.
    UiWorld w(15);
    Prefs::SetInt("level", c.saved);
    w.Boot();
    w.Frames(1);
    EXPECT_EQ(w.controller()->level->text, c.label);
  }
}

TEST(UiStartTest, LoadingFinishEndsLoadingAndStartsTheGameplayThemeOnce) {
  UiWorld w;
  w.Boot();
  // Loading takes about a hundred frames: still going after 99, over after 101.
  w.Frames(99);
  EXPECT_FALSE(w.game()->loadDone());
  EXPECT_TRUE(w.ui.loadingScreen->activeInHierarchy());
  w.Frames(2);
  EXPECT_TRUE(w.game()->loadDone());
  EXPECT_FALSE(w.ui.loadingScreen->activeInHierarchy());
  EXPECT_EQ(SoundController::Instance()->MainTheme->clip()->Name(), "m_map_1");
  w.Frames(120);
  // Two more seconds pass before the count, so a theme that was started again in the meantime
  // would show up as a second play.
  EXPECT_EQ(w.CountPlays("m_map_1"), 1);
  EXPECT_EQ(w.CountPlays("m_splash"), 1);
}

// Starts from a won level with a balance of 100. The tests measure their times from the end of
// SetUp, when the win screen has just opened.
class WinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Boot();
    w.Frames(120);
    Prefs::SetInt("coin", 100);
    reward = w.game()->coinReward();
    // With a reward of 1 the first counted frame would already be the last, and the steps in
    // between could not be seen.
    ASSERT_GT(reward, 1);
    // The order of the game controller's win.
    w.controller()->ShowWin();
    // Paid after the win screen opens: the saved coins go up at once, while the coin box keeps
    // showing 100 until the flying coin arrives.
    w.game()->PlusCoin(reward);
  }
  std::string Continue() const { return UiWorld::TextOf(w.controller()->btnContinue.Get()); }
  std::string Balance() const { return w.controller()->animTxtCoin()->txt->text; }
  UiWorld w;
  int reward = 0;
};

TEST_F(WinTest, RewardCountsCoinFliesAtAboutOnePointOneAndNoThanksAtThree) {
  UIController* ui = w.controller();
  EXPECT_TRUE(w.Shown(ui->winPanelOb));
  EXPECT_TRUE(w.Shown(ui->boxCoin));
  EXPECT_TRUE(w.Shown(ui->fx_win));
  EXPECT_FALSE(w.Shown(ui->mainPanel));
  EXPECT_FALSE(w.Shown(ui->btnContinue));
  EXPECT_EQ(ui->animTxtReward->txt->text, "0");
  EXPECT_TRUE(ui->coinFly->gameObject()->activeInHierarchy());
  ASSERT_NE(ui->coinFly->animationState(), nullptr);
  auto entry = ui->coinFly->animationState()->GetCurrent(0);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->animationName(), "animation");
  EXPECT_FALSE(entry->loop());
  EXPECT_EQ(ui->coinFly->transform()->position().xy(), ui->ImgCoin->position().xy());
  EXPECT_EQ(Balance(), "100");
  w.Frames(1);
  EXPECT_EQ(ui->animTxtReward->txt->text, "1");
  w.Frames(reward);
  EXPECT_EQ(ui->animTxtReward->txt->text, std::to_string(reward));

  // Takes off the frames already run, which puts the clock at 1.05 seconds after the win. With a
  // reward of 29, 30 frames have used 0.5 seconds and 0.55 are left.
  w.Seconds(1.05f - (reward + 1) / 60.f);
  EXPECT_EQ(Balance(), "100");
  EXPECT_TRUE(ui->coinFly->gameObject()->activeInHierarchy());
  // Now at 1.15 seconds: the coin has landed and the balance has begun to count.
  w.Seconds(0.1f);
  // It has reached the coin counter and gone.
  EXPECT_LT(Vec2::Distance(ui->coinFly->transform()->position().xy(),
                           ui->animTxtCoin()->transform()->position().xy()),
            1.0f);
  EXPECT_FALSE(ui->coinFly->gameObject()->activeInHierarchy());
  EXPECT_TRUE(ui->animTxtCoin()->running());
  w.Frames(reward + 1);
  EXPECT_EQ(Balance(), std::to_string(100 + reward));

  // Takes off the 1.15 seconds and the reward + 1 frames of the balance count, which leaves the
  // clock at 2.95, just before the button is due.
  w.Seconds(2.95f - 1.15f - (reward + 1) / 60.f);
  EXPECT_FALSE(w.Shown(ui->btnContinue));
  w.Seconds(0.1f);
  EXPECT_TRUE(w.Shown(ui->btnContinue));
  EXPECT_EQ(Continue(), "No, thanks");
}

TEST_F(WinTest, DoubleRewardBeforeThreeSecondsCancelsTheNoThanksStep) {
  w.Seconds(2.0f);
  w.game()->GetCoinX2Reward();
  // SetUp paid the reward once, so doubling adds one more reward and not two.
  EXPECT_EQ(Prefs::GetInt("coin", 0), 100 + 2 * reward);
  w.Seconds(1.15f);
  // This is 3.15 seconds after the win, so the button would be showing if the step at three
  // seconds had not been cancelled. It comes about 1.2 seconds after the double reward instead.
  EXPECT_FALSE(w.Shown(w.controller()->btnContinue));
  w.Seconds(0.1f);
  EXPECT_TRUE(w.Shown(w.controller()->btnContinue));
  EXPECT_EQ(Continue(), "Continue");
  // Long enough for a late "No, thanks" to overwrite the label if it were still pending.
  w.Seconds(3.0f);
  EXPECT_EQ(Continue(), "Continue");
}

// The reward figure shows what the double reward paid: it counts on from
// the reward to twice the reward, one a frame.
TEST_F(WinTest, DoubleRewardCountsTheRewardFigureUpToDouble) {
  w.Seconds(2.0f);
  Text* figure = w.controller()->animTxtReward->gameObject()->GetComponent<Text>();
  ASSERT_EQ(figure->text, std::to_string(reward));
  w.game()->GetCoinX2Reward();
  w.Frames(1);
  EXPECT_EQ(figure->text, std::to_string(reward + 1));
  // After the first frame reward - 1 steps remain, so six frames are spare and show that the
  // figure stops at double.
  w.Frames(reward + 5);
  EXPECT_EQ(figure->text, std::to_string(2 * reward));
}

TEST_F(WinTest, DoubleRewardAfterThreeSecondsRelabelsTheButton) {
  w.Seconds(3.5f);
  EXPECT_EQ(Continue(), "No, thanks");
  w.game()->GetCoinX2Reward();
  w.Seconds(1.15f);
  // The button is already up here, so its old label stays until the same delay of about 1.2
  // seconds has passed.
  EXPECT_EQ(Continue(), "No, thanks");
  w.Seconds(0.1f);
  EXPECT_EQ(Continue(), "Continue");
}

TEST(UiRateTest, StarsStoreTheCountAndSwitchTheStoreLink) {
  UiWorld w;
  w.Boot();
  w.Frames(1);
  UIController* ui = w.controller();
  ui->ShowRatePopup();
  // Showing the popup already stores five stars, before one is tapped.
  EXPECT_EQ(Prefs::GetInt("Rated", 0), 5);
  // A lit star is opaque white; an unlit one is the same white with alpha 0.
  auto lit = [&] {
    int n = 0;
    for (auto& s : ui->starImgs) n += s->color == Color{1, 1, 1, 1};
    return n;
  };
  w.Tap("btnStar4");
  EXPECT_EQ(Prefs::GetInt("Rated", 0), 4);
  EXPECT_EQ(lit(), 4);
  EXPECT_EQ(ui->starImgs[4]->color, (Color{1, 1, 1, 0}));
  ui->GotoRate();
  EXPECT_EQ(w.links.Opened(), std::vector<std::string>{UiWorld::kStore});
  w.Tap("btnStar2");
  EXPECT_EQ(Prefs::GetInt("Rated", 0), 2);
  EXPECT_EQ(lit(), 2);
  w.Tap("btnRate");
  // Still one link, the one opened at four stars: with two stars the button closes the popup
  // without going to the store.
  EXPECT_EQ(w.links.Opened().size(), 1u);
  EXPECT_FALSE(w.Shown(ui->ratePop));
}

TEST(UiRateTest, StarNumbersOutsideTheFiveChangeNothing) {
  UiWorld w;
  w.Boot();
  w.Frames(1);
  UIController* ui = w.controller();
  // The argument is zero-based, so 1 stores two stars and 5 is the first number past the end.
  ui->RatePopUP(1);
  for (int n : {5, -1, 100}) {
    ui->RatePopUP(n);
    EXPECT_EQ(Prefs::GetInt("Rated", 0), 2) << n;
    EXPECT_FALSE(ui->gotoStore) << n;
    EXPECT_EQ(ui->starImgs[1]->color, (Color{1, 1, 1, 1})) << n;
    EXPECT_EQ(ui->starImgs[2]->color, (Color{1, 1, 1, 0})) << n;
  }
}

TEST(UiRateTest, RateBeforeAnyStarOpensTheStoreAndNoRateForgetsTheOffer) {
  UiWorld w;
  w.Boot();
  w.Frames(1);
  w.controller()->ShowRatePopup();
  w.Tap("btnRate");
  // No star was tapped, so the five stored by the popup decide, and the store opens.
  EXPECT_EQ(w.links.Opened().size(), 1u);
  w.controller()->ShowRatePopup();
  w.Tap("btnNoRate");
  EXPECT_FALSE(Prefs::HasKey("Rated"));
  EXPECT_FALSE(w.Shown(w.controller()->ratePop));
}

TEST(UiSettingsTest, SwitchesStoreTheirKeysAndOnlySwitchingVibrationOnBuzzes) {
  UiWorld w;
  w.Boot();
  w.Frames(1);
  UIController* ui = w.controller();
  w.Tap("btnSetting");
  EXPECT_TRUE(w.Shown(ui->settingPanelOb));
  w.Tap("btnMusic");
  EXPECT_EQ(Prefs::GetInt("music", -1), 0);
  EXPECT_TRUE(SoundController::Instance()->MainTheme->mute());
  EXPECT_TRUE(w.Shown(ui->musicOffOb));
  EXPECT_FALSE(w.Shown(ui->musicOb));
  w.Tap("btnVibrate");
  EXPECT_EQ(Prefs::GetInt("isVibrate", -1), 0);
  // Switching vibration off must not buzz, and neither must a direct call while it is off.
  // Switching it on sends one request as feedback.
  EXPECT_TRUE(w.haptics.Requests().empty());
  ui->Vibrate();
  EXPECT_TRUE(w.haptics.Requests().empty());
  w.Tap("btnVibrate");
  EXPECT_EQ(w.haptics.Requests(), std::vector<int>{80});
  ui->Vibrate();
  EXPECT_EQ(w.haptics.Requests(), (std::vector<int>{80, 80}));
  w.Tap("btnInfo");
  EXPECT_EQ(w.links.Opened(), std::vector<std::string>{UiWorld::kStore});
  w.Tap("btnCloseSetting");
  EXPECT_FALSE(w.Shown(ui->settingPanelOb));
}

TEST(UiSettingsTest, AnyMissingPanelObjectIsLoggedAndLeavesTheIcons) {
  // Lambdas without captures turn into plain function pointers, so the loop can pick a field by
  // its index. The order matters: index 5, the settings panel, is treated apart below.
  const std::vector<Ref<GameObject>* (*)(UIController&)> fields = {
      [](UIController& u) { return &u.musicOb; },
      [](UIController& u) { return &u.musicOffOb; },
      [](UIController& u) { return &u.vibrateOb; },
      [](UIController& u) { return &u.vibrateOffOb; },
      [](UIController& u) { return &u.informationUsOb; },
      [](UIController& u) { return &u.settingPanelOb; },
      [](UIController& u) { return &u.winPanelOb; },
      [](UIController& u) { return &u.mainPanel; }};
  for (size_t i = 0; i < fields.size(); ++i) {
    UiWorld w;
    GameObject* unset = nullptr;
    w.Boot([&](UiRefs& refs) {
      Ref<GameObject>* f = fields[i](*refs.ui);
      // Remembers the object before the reference is dropped, so the last check can tell that the
      // field was filled to begin with. The object itself stays in the scene.
      unset = f->Get();
      f->Reset();
    });
    w.Frames(1);
    UIController* ui = w.controller();
    // Set after the start, because starting the game turns music back on.
    Prefs::SetInt("music", 0);
    // Created after the first frame, so messages logged during the start are not counted.
    LogCapture log;
    ui->OpenSetting();
    EXPECT_EQ(log.Count("Gamebject NUll"), 1) << i;
    if (i != 5) {
      EXPECT_TRUE(w.Shown(ui->settingPanelOb)) << i;
    }
    // Music is off, yet the icons keep the scene's "on" look.
    if (ui->musicOb) {
      EXPECT_TRUE(ui->musicOb->activeSelf()) << i;
    }
    if (ui->musicOffOb) {
      EXPECT_FALSE(ui->musicOffOb->activeSelf()) << i;
    }
    EXPECT_NE(unset, nullptr) << i;
  }
}

TEST(UiDisplaysTest, PlainShowAndHideOperations) {
  UiWorld w;
  w.Boot();
  w.Frames(1);
  UIController* ui = w.controller();
  struct Case {
    void (UIController::*op)(bool);
    Ref<GameObject> UIController::*target;
  };
  for (Case c : {Case{&UIController::ShowBtnShop, &UIController::btnShop},
                 Case{&UIController::ActiveNoInternet, &UIController::noInternetPopup},
                 Case{&UIController::BlockInput, &UIController::blockInput},
                 Case{&UIController::ShowHandSuggest, &UIController::handSuggest},
                 Case{&UIController::ShowComingSoon, &UIController::comingSoon},
                 Case{&UIController::ActiveBoxCoin, &UIController::boxCoin},
                 Case{&UIController::ActiveContinue, &UIController::btnContinue}}) {
    (ui->*c.op)(true);
    // activeSelf reads the object's own flag, so a hidden parent does not disturb the check.
    EXPECT_TRUE((ui->*c.target)->activeSelf());
    (ui->*c.op)(false);
    EXPECT_FALSE((ui->*c.target)->activeSelf());
  }
  EXPECT_TRUE(ui->CheckInternetConnection());
  w.network.SetReachable(false);
  EXPECT_FALSE(ui->CheckInternetConnection());
}

TEST(UiDisplaysTest, TransferRestartsWhenShownAgain) {
  UiWorld w;
  w.Boot();
  w.Frames(1);
  UIController* ui = w.controller();
  ui->ShowObjTransfer();
  w.Frames(10);
  auto* fx = ui->objTransfer->GetComponent<TransferEffect>();
  // Ten frames are about 0.17 seconds, enough to show the effect is under way before the second
  // call sets it back to zero while it is still visible.
  EXPECT_GT(fx->elapsed(), 0.1f);
  ui->ShowObjTransfer();
  EXPECT_EQ(fx->elapsed(), 0.0f);
  EXPECT_TRUE(w.Shown(ui->objTransfer));
}

TEST(UiBindingsTest, EveryButtonIsNamedAndPlaysTheButtonSoundFirst) {
  UiWorld w;
  w.Boot();
  w.Frames(1);
  const char* names[] = {
      "btnReset",        "btnShop",      "btnContinue", "btnX2Reward",        "btnWatchAds",
      "btnSkip",         "btnSetting",   "btnMusic",    "btnVibrate",         "btnInfo",
      "btnCloseSetting", "btnStar1",     "btnStar2",    "btnStar3",           "btnStar4",
      "btnStar5",        "btnRate",      "btnNoRate",   "btnCloseComingSoon", "car_001",
      "car_010",         "btnCloseShop", "btnCancel",   "btnConfirm",         "btnCheat"};
  for (const char* name : names) {
    Button* b = w.ButtonNamed(name);
    ASSERT_NE(b, nullptr) << name;
    // Persistent listeners are the ones bound while the scene is built, so a count of zero means a
    // button nobody wired up.
    EXPECT_GE(b->onClick.GetPersistentEventCount(), 1) << name;
  }
  // The button sound is heard before the handler acts: the settings open
  // after it, so its sound is already recorded when the panel shows.
  int before = w.CountPlays("ấn-button-UI");
  bool soundFirst = false;
  // Added last and expected to run after the scene's own listeners, when the sound is recorded and
  // the panel is open.
  w.ButtonNamed("btnSetting")->onClick.AddListener([&] {
    soundFirst =
        w.CountPlays("ấn-button-UI") == before + 1 && w.Shown(w.controller()->settingPanelOb);
  });
  w.Tap("btnSetting");
  EXPECT_TRUE(soundFirst);
  for (const char* name : {"btnCloseSetting", "btnReset"}) w.Tap(name);
  // Three taps, counting the settings button, and so three sounds.
  EXPECT_EQ(w.CountPlays("ấn-button-UI"), before + 3);
}

// Names are how Find and Tap reach objects, so a renamed object or a field wired to the wrong one
// is caught here.
TEST(UiBindingsTest, ObjectsAreNamedAfterTheFieldsThatHoldThem) {
  UiWorld w;
  w.Boot();
  w.Frames(1);
  UIController* ui = w.controller();
  ShopController* shop = ShopController::Instance();
  const std::vector<std::pair<const char*, const GameObject*>> fields = {
      {"musicOb", ui->musicOb.Get()},
      {"musicOffOb", ui->musicOffOb.Get()},
      {"vibrateOb", ui->vibrateOb.Get()},
      {"vibrateOffOb", ui->vibrateOffOb.Get()},
      {"informationUsOb", ui->informationUsOb.Get()},
      {"settingPanelOb", ui->settingPanelOb.Get()},
      {"winPanelOb", ui->winPanelOb.Get()},
      {"mainPanel", ui->mainPanel.Get()},
      {"boxCoin", ui->boxCoin.Get()},
      {"level", ui->level->gameObject()},
      {"fx_win", ui->fx_win.Get()},
      {"ratePop", ui->ratePop.Get()},
      {"noInternetPopup", ui->noInternetPopup.Get()},
      {"objTransfer", ui->objTransfer.Get()},
      {"blockInput", ui->blockInput.Get()},
      {"handSuggest", ui->handSuggest.Get()},
      {"comingSoon", ui->comingSoon.Get()},
      {"btnShop", ui->btnShop.Get()},
      {"shop", ui->shop.Get()},
      {"btnContinue", ui->btnContinue.Get()},
      {"animTxtReward", ui->animTxtReward->gameObject()},
      {"animTxtCoin", ui->animTxtCoin()->gameObject()},
      {"ImgCoin", ui->ImgCoin->gameObject()},
      {"coinFly", ui->coinFly->gameObject()},
      {"txtCoinTotal", shop->txtCoinTotal->gameObject()},
      {"txtCoinWatchAds", shop->txtCoinWatchAds->gameObject()},
      {"contentItem", shop->contentItem->gameObject()},
      {"curCar", shop->curCar->gameObject()},
      {"meshCarInShop", shop->meshCarInShop->gameObject()},
      {"highLight", shop->highLight()},
      {"popBuy", shop->popBuy->gameObject()},
      {"btnConfirm", shop->popBuy->btnConfirm->gameObject()},
      {"txtTitle", shop->popBuy->txtTitle->gameObject()},
      {"txtUse", shop->popBuy->txtUse->gameObject()},
      {"imageItem", shop->popBuy->imageItem->gameObject()},
      {"imgCoin", shop->popBuy->imgCoin.Get()},
      {"btnWatchAds", w.game()->btnWatchAds->gameObject()},
      {"btnX2Reward", w.game()->btnX2Reward->gameObject()},
      {"txtLevelCheat", w.objects.levels->txtLevelCheat->gameObject()},
      {"loadingScreen", w.ui.loadingScreen}};
  for (auto [name, go] : fields) {
    ASSERT_NE(go, nullptr) << name;
    EXPECT_EQ(go->name(), name);
  }
  // The list is zero-based but the names count from 1, so starImgs[0] is "starImg1".
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(ui->starImgs[static_cast<size_t>(i)]->gameObject()->name(),
              "starImg" + std::to_string(i + 1));
}

TEST(UiBindingsTest, ComingSoonClosesAndShopButtonShowsTheCoinBox) {
  UiWorld w;
  w.Boot();
  w.Frames(120);
  UIController* ui = w.controller();
  ui->ShowComingSoon(true);
  w.Tap("btnCloseComingSoon");
  EXPECT_FALSE(w.Shown(ui->comingSoon));
  // Written straight to Prefs after the start, so the coin box has to read the saved balance when
  // the shop opens instead of keeping an earlier one.
  Prefs::SetInt("coin", 42);
  w.Tap("btnShop");
  EXPECT_TRUE(w.Shown(ui->shop));
  EXPECT_TRUE(w.Shown(ui->boxCoin));
  EXPECT_EQ(ui->animTxtCoin()->txt->text, "42");
}

}  // namespace
}  // namespace inkway::game
