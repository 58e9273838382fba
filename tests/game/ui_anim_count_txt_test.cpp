/*
 * Runs a counting label inside a bare engine and compares the text it shows after each simulated
 * frame. The fixture puts the label and the counter on one object, and the tests call StartAnim
 * and then step frames by hand, so nothing depends on real time. The case table covers both
 * directions, equal ends and ends that lie the wrong way round for the direction; the plain tests
 * add a longer count, a restart and a hidden object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/ui/AnimCountTxt.h"

using namespace inkway;
using inkway::game::AnimCountTxt;

namespace {

struct CountCase {
  int begin, end;
  bool isPlus;
  std::vector<std::string> shown;  // right after StartAnim, then after each frame
};

class AnimCount : public ::testing::TestWithParam<CountCase> {
 protected:
  AnimCount() {
    GameObject* go = engine.scene().CreateObject("txtCoin");
    text = go->AddComponent<Text>();
    counter = go->AddComponent<AnimCountTxt>();
  }
  void Frame() { engine.Frame(1.0f / 60); }
  Engine engine;
  Text* text;
  AnimCountTxt* counter;
};

TEST_P(AnimCount, CountsOneUnitAFrame) {
  const CountCase& c = GetParam();
  Frame();
  counter->StartAnim(c.begin, c.end, c.isPlus);
  std::vector<std::string> shown{text->text};
  // The first text was taken before a frame ran, so n texts need n - 1 frames. Counting 0 to 5
  // lists seven texts and runs six frames, the last of which leaves "5" as it is.
  for (size_t i = 1; i < c.shown.size(); ++i) {
    Frame();
    shown.push_back(text->text);
  }
  EXPECT_EQ(shown, c.shown);
  // One more frame stops it where it is.
  Frame();
  Frame();
  EXPECT_FALSE(counter->running());
  EXPECT_EQ(text->text, c.shown.back());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimCount,
    ::testing::Values(CountCase{0, 5, true, {"0", "1", "2", "3", "4", "5", "5"}},
                      CountCase{2, -2, false, {"2", "1", "0", "-1", "-2", "-2"}},
                      CountCase{7, 7, true, {"7", "7"}}, CountCase{7, 7, false, {"7", "7"}},
                      CountCase{10, 3, true, {"10", "10"}}, CountCase{3, 10, false, {"3", "3"}},
                      CountCase{-3, -1, true, {"-3", "-2", "-1"}}));

TEST_F(AnimCount, CountsDownFortyFramesAndRestartsFromANewStart) {
  counter->StartAnim(120, 80, false);
  EXPECT_EQ(text->text, "120");
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_EQ(text->text, "80");
  // Forty frames bring 120 down to 80, but the counter still reports running; it takes one further
  // frame to notice the end.
  EXPECT_TRUE(counter->running());
  Frame();
  EXPECT_FALSE(counter->running());

  counter->StartAnim(0, 100, true);
  for (int i = 0; i < 10; ++i) Frame();
  // The first count is at 10 of 100 here. A new start drops it and shows 50 at once, then 51, 52
  // and a stopping frame.
  counter->StartAnim(50, 52, true);
  EXPECT_EQ(text->text, "50");
  Frame();
  Frame();
  Frame();
  EXPECT_EQ(text->text, "52");
}

TEST_F(AnimCount, HidingPausesTheCount) {
  counter->StartAnim(0, 10, true);
  Frame();
  Frame();
  counter->gameObject()->SetActive(false);
  Frame();
  Frame();
  EXPECT_EQ(text->text, "2");
  counter->gameObject()->SetActive(true);
  Frame();
  EXPECT_EQ(text->text, "3");
}

}  // namespace
