/*
 * Plays small inline levels in the headless world to check wins, losses, resets and cheat jumps.
 * Each test boots a GameWorld, lets it settle, then draws a stroke to start play or calls the
 * level manager directly. Outcomes are read from the finish flag, level index, reset count, UI
 * objects, analytics events and stored prefs. Waiting loops step the game in small slices up to a
 * limit, so an event that never comes fails the test instead of hanging it.
 */
#include "engine/ui/Text.h"
#include "game/core_game_world.h"
#include "game/obstacles/Obstacles.h"
#include "game/vehicles/CarController.h"

using namespace inkway;
using namespace inkway::test;
using namespace inkway::game;

namespace {

// Red and blue on one road, the blue finish twice as far as the red one.
const char* kTwoFinishes =
    R"({"cars": {"red": {"position": [-2.6, 1]}, "blue": {"position": [-2.6, -2]}},
  "objects": [
  {"kind": "ground", "position": [0, 0.5], "shape": {"box": [7.2, 1]}},
  {"kind": "ground", "position": [0, -2.5], "shape": {"box": [7.2, 1]}},
  {"kind": "ground", "position": [3.75, 0], "shape": {"box": [0.3, 14]}},
  {"kind": "finish", "color": "red", "position": [-0.5, 1.6]},
  {"kind": "finish", "color": "blue", "position": [2.9, -1.4]}],
  "solution": {"points": [[-1, 4], [0, 4.1], [1, 4]]}})";

// The walker stands at 0 on the only road, between the car at -2.6 and the finish at 2.9, so the
// car meets it before it can win.
const char* kPedestrian = R"({"cars": {"red": {"position": [-2.6, -1]}}, "objects": [
  {"kind": "ground", "position": [0, -1.5], "shape": {"box": [7.2, 1]}},
  {"kind": "pedestrian", "id": "walker", "position": [0, -0.55]},
  {"kind": "finish", "color": "red", "position": [2.9, -0.4]}],
  "solution": {"points": [[-1, 4], [0, 4.1], [1, 4]]}})";

const char* kFlat = R"({"cars": {"red": {"position": [-2.5, -1]}}, "objects": [
  {"kind": "ground", "position": [0, -1.5], "shape": {"box": [7.2, 1]}},
  {"kind": "finish", "color": "red", "position": [2.8, -0.4]}],
  "solution": {"points": [[-1, 3], [1, 3]]}})";

// A short stroke at height 4, well above the roads, drawn to start play without helping the cars.
const std::vector<Vec2> kStray{{-1, 4}, {0, 4.1f}, {1, 4}};

// Gives the first obstacle with the tag, or null. The caller uses the result unchecked, so its
// level must hold a finish of each colour asked for.
Obstacles* Finish(GameWorld& w, const char* tag) {
  for (auto& o : w.level()->lstObstacle())
    if (o && o->gameObject()->CompareTag(tag)) return o.Get();
  return nullptr;
}

}  // namespace

// Red has 2.1 to drive and blue 5.5, which leaves a span where only red is home, and there the
// level must not yet count as finished. The second level gives the win somewhere to go: the index
// is already 1 when the win is seen, without a call to NextLevel.
TEST(LevelManager, TwoFinishesPassOnlyWhenBothAreReached) {
  GameWorld w({LevelFromJson(kTwoFinishes), LevelFromJson(kFlat)});
  w.Boot();
  w.Seconds(0.5);
  ASSERT_EQ(w.level()->lstCar().size(), 2u);
  w.Stroke(kStray);
  Obstacles* red = Finish(w, "finish_red");
  Obstacles* blue = Finish(w, "finish_blue");
  for (int i = 0; i < 100 && !red->actived(); ++i) w.Seconds(0.05f);
  ASSERT_TRUE(red->actived());
  EXPECT_FALSE(blue->actived());
  EXPECT_FALSE(w.game()->finish());
  EXPECT_EQ(w.levels()->indexLevel(), 0);
  for (int i = 0; i < 200 && !blue->actived(); ++i) w.Seconds(0.05f);
  EXPECT_TRUE(blue->actived());
  EXPECT_TRUE(w.game()->finish());
  EXPECT_EQ(w.levels()->indexLevel(), 1);
}

TEST(LevelManager, FourResetsLeaveTheHandHintHiddenTheFifthShowsIt) {
  GameWorld w({LevelFromJson(kFlat), LevelFromJson(kFlat)});
  w.Boot();
  w.Seconds(0.5);
  for (int i = 1; i <= 4; ++i) {
    w.levels()->ResetCurLevel(true);
    EXPECT_FALSE(w.ui->handSuggest->activeSelf()) << "after reset " << i;
  }
  w.levels()->ResetCurLevel(true);
  EXPECT_TRUE(w.ui->handSuggest->activeSelf());
  w.levels()->ResetCurLevel(false);
  EXPECT_TRUE(w.ui->handSuggest->activeSelf()) << "and after every later reset";
  // Event names count levels from 1, so index 0 is reported as level1.
  EXPECT_TRUE(w.analytics.Saw("reset_level1on_click_reset"));
  EXPECT_TRUE(w.analytics.Saw("fail_level1"));
  // Moving to another level must hide the hint and start the count again from zero. The short wait
  // is for the new level, which is not built at once.
  w.levels()->SetIndexLevel(1);
  w.game()->NextLevel(false);
  w.Seconds(0.3f);
  EXPECT_FALSE(w.ui->handSuggest->activeSelf());
  EXPECT_EQ(w.levels()->countReset, 0);
}

TEST(LevelManager, AResetDuringAPedestriansPendingResetDropsIt) {
  GameWorld w({LevelFromJson(kPedestrian)});
  w.Boot();
  w.Seconds(0.5);
  w.Stroke(kStray);
  Obstacles* walker = nullptr;
  for (auto& o : w.level()->lstObstacle())
    if (o->type == Obstacles::Type::People) walker = o.Get();
  ASSERT_NE(walker, nullptr);
  for (int i = 0; i < 100 && !walker->actived(); ++i) w.Seconds(0.05f);
  ASSERT_TRUE(walker->actived()) << "the car hits the pedestrian";
  EXPECT_TRUE(w.ui->blockInput->activeSelf());
  for (auto& car : w.level()->lstCar()) EXPECT_FALSE(car->isMove) << "every car stops";
  // Half a second is well inside the pedestrian's delay of a second and a half, so its own reset
  // is still pending when the player's comes. The two seconds after that pass the moment it would
  // have fired, and the count must still be 1.
  w.Seconds(0.5f);
  w.levels()->ResetCurLevel(false);
  EXPECT_EQ(w.levels()->countReset, 1);
  EXPECT_FALSE(w.ui->blockInput->activeSelf());
  w.Seconds(2);
  EXPECT_EQ(w.levels()->countReset, 1) << "the pedestrian's own reset was dropped";
  EXPECT_FALSE(walker->actived());
}

TEST(LevelManager, APedestrianHitResetsTheLevelAfterASecondAndAHalf) {
  GameWorld w({LevelFromJson(kPedestrian)});
  w.Boot();
  w.Seconds(0.5);
  w.Stroke(kStray);
  // At most 200 steps of 0.05, or 10 seconds, to cover both the drive to the walker and the delay.
  // Nothing else calls for a reset here, so the count can rise only through the hit.
  for (int i = 0; i < 200 && w.levels()->countReset == 0; ++i) w.Seconds(0.05f);
  EXPECT_EQ(w.levels()->countReset, 1);
  EXPECT_FALSE(w.game()->played());
}

// The text is a level number from 1, savedLevel an index from 0: "3" leads to 2. With 20 levels,
// "20" is the last that works, and "3x" is refused whole rather than read as 3.
struct CheatCase {
  const char* text;
  int savedLevel;  // -1: nothing saved
};

class CheatLevel : public ::testing::TestWithParam<CheatCase> {};

TEST_P(CheatLevel, JumpsOnlyToALevelOfTheList) {
  std::vector<LevelData> levels;
  for (int i = 0; i < 20; ++i) levels.push_back(LevelFromJson(kFlat));
  GameWorld w(levels);
  w.Boot();
  w.Seconds(0.5);
  // Clears the key first, so that its presence afterwards shows whether the cheat saved a level.
  Prefs::DeleteKey("level");
  Text* field = w.scene().CreateObject("txtLevelCheat")->AddComponent<Text>();
  w.levels()->txtLevelCheat = field;
  field->SetText(GetParam().text);
  w.levels()->CheatLevel();
  w.Seconds(0.3f);
  if (GetParam().savedLevel < 0) {
    EXPECT_FALSE(Prefs::HasKey("level"));
    EXPECT_EQ(w.levels()->indexLevel(), 0);
  } else {
    EXPECT_EQ(Prefs::GetInt("level", -1), GetParam().savedLevel);
    EXPECT_EQ(w.levels()->indexLevel(), GetParam().savedLevel);
    EXPECT_TRUE(w.analytics.Saw("start_level" + std::to_string(GetParam().savedLevel + 1)));
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, CheatLevel,
                         ::testing::Values(CheatCase{"3", 2}, CheatCase{"20", 19},
                                           CheatCase{"0", -1}, CheatCase{"21", -1},
                                           CheatCase{"abc", -1}, CheatCase{"3x", -1},
                                           CheatCase{"", -1}));

namespace {

// The blue car starts on its finish with an explosion area just ahead; the
// red car's finish is a metre away, so the level is won while the blue
// car's explosion is still running.
const char* kWinDuringExplosion =
    R"({"cars": {"red": {"position": [-2.6, 1]}, "blue": {"position": [-2.6, -2]}},
  "objects": [
  {"kind": "ground", "position": [0, 0.5], "shape": {"box": [7.2, 1]}},
  {"kind": "ground", "position": [0, -2.5], "shape": {"box": [7.2, 1]}},
  {"kind": "finish", "color": "blue", "position": [-2.6, -1.4]},
  {"kind": "explosion", "position": [-1.2, -1.6], "shape": {"box": [0.4, 0.6]}},
  {"kind": "finish", "color": "red", "position": [0, 1.6]}],
  "solution": {"points": [[-1, 4], [0, 4.1], [1, 4]]}})";

}  // namespace

TEST(LevelManager, AWonLevelIsNotResetByALossStillPending) {
  GameWorld w({LevelFromJson(kWinDuringExplosion)});
  w.Boot();
  w.Seconds(0.4f);
  w.Stroke(kStray);
  // Single frames, at most 60, stop the loop right at the win, while the loss from the blue car is
  // still pending.
  int frames = 0;
  while (!w.game()->finish() && frames++ < 60) w.Frames(1);
  ASSERT_TRUE(w.game()->finish()) << "the red car is home";
  // Without this the test could pass with no loss pending at all.
  ASSERT_FALSE(w.objects.carBlue->transform()->Find("body")->gameObject()->activeSelf())
      << "the blue car blew up before the win";
  w.Seconds(2);
  EXPECT_TRUE(w.game()->finish());
  EXPECT_TRUE(w.game()->played());
  EXPECT_FALSE(w.ui->blockInput->activeSelf()) << "the win panel must stay usable";
  // rfind with position 0 matches only at the start, so this says that no event begins with
  // "fail_level".
  for (const std::string& e : w.analytics.events)
    EXPECT_EQ(e.rfind("fail_level", 0), std::string::npos) << e;
}
