/*
 * Steps the loading bar frame by frame and checks its fill, its percent label and its finish
 * event. Make builds the bar with or without a label and hooks up a listener that counts how often
 * the event fires. At one percent a frame the bar needs a hundred frames, which the tests split to
 * look at it on the way.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/GameLoadingBar.h"

using namespace inkway;
using inkway::game::GameLoadingBar;

namespace {

class LoadingBar : public ::testing::Test {
 protected:
  GameLoadingBar* Make(bool withText) {
    // The batch stays open until the image, the label and the listener are set; the label must
    // read "0%" as soon as Make returns.
    Scene::BatchScope batch(engine.scene());
    GameObject* go = engine.scene().CreateObject("loadingScreen");
    image = engine.scene().CreateObject("bar", go->transform())->AddComponent<Image>();
    if (withText)
      text = engine.scene().CreateObject("percent", go->transform())->AddComponent<Text>();
    auto* bar = go->AddComponent<GameLoadingBar>();
    bar->progressImage = image;
    // Stays null when no label was asked for, which the bar has to accept.
    bar->progressText = text;
    bar->onLoadingFinish.AddPersistentListener([this] { ++finished; });
    return bar;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
  }
  Engine engine;
  Image* image = nullptr;
  Text* text = nullptr;
  int finished = 0;
};

TEST_F(LoadingBar, FillsInAHundredFramesAndFiresOnce) {
  GameLoadingBar* bar = Make(true);
  EXPECT_EQ(image->fillAmount(), 0.0f);
  EXPECT_EQ(text->text, "0%");
  Frames(37);
  EXPECT_EQ(text->text, "37%");
  Frames(13);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
  EXPECT_EQ(text->text, "50%");
  EXPECT_FALSE(bar->IsFinished());
  Frames(49);
  // 37 + 13 + 49 makes 99 frames, one short of the end, so the next frame must be the one that
  // fires.
  EXPECT_EQ(finished, 0);
  Frames(1);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(text->text, "100%");
  EXPECT_TRUE(bar->IsFinished());
  Frames(20);
  EXPECT_EQ(finished, 1);

  // Showing it again empties the bar but does not fill it again.
  bar->gameObject()->SetActive(false);
  bar->gameObject()->SetActive(true);
  Frames(5);
  EXPECT_EQ(image->fillAmount(), 0.0f);
  EXPECT_EQ(text->text, "0%");
  EXPECT_EQ(finished, 1);
}

TEST_F(LoadingBar, WorksWithoutALabel) {
  Make(false);
  Frames(100);
  EXPECT_EQ(image->fillAmount(), 1.0f);
  EXPECT_EQ(finished, 1);
}

TEST(LoadingBarFormat, WholePercentRounded) {
  EXPECT_EQ(GameLoadingBar::FormatPercent(0.37f), "37%");
  // As a float, 0.29 is stored slightly low, so cutting off the fraction of its exact value could
  // give 28%. Rounding gives 29%.
  EXPECT_EQ(GameLoadingBar::FormatPercent(0.29f), "29%");
  EXPECT_EQ(GameLoadingBar::FormatPercent(0.574f), "57%");
  // 0.125 is exact in binary: a true half rounds away from zero.
  EXPECT_EQ(GameLoadingBar::FormatPercent(0.125f), "13%");
  EXPECT_EQ(GameLoadingBar::FormatPercent(0), "0%");
  EXPECT_EQ(GameLoadingBar::FormatPercent(1), "100%");
}

}  // namespace
