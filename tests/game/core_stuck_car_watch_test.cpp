#include "engine/physics/Rigidbody2D.h"
#include "game/core_game_world.h"
#include "game/obstacles/Obstacles.h"
#include "game/ui/Toast.h"
#include "game/vehicles/CarController.h"

using namespace inkway;
using namespace inkway::test;
using namespace inkway::game;

namespace {

// The car faces a wall a metre ahead, under a low roof that keeps it from
// rearing up the wall.
const char* kWall = R"({"cars": {"red": {"position": [-2.6, -2]}}, "objects": [
  {"kind": "ground", "position": [0, -3], "shape": {"box": [7.2, 2]}},
  {"kind": "ground", "position": [-0.4, -0.5], "shape": {"box": [0.4, 3]}},
  {"kind": "ground", "position": [-2, -0.55], "shape": {"box": [3.2, 0.4]}},
  {"kind": "ground", "position": [3.75, 0], "shape": {"box": [0.3, 14]}},
  {"kind": "finish", "color": "red", "position": [2.9, -1.4]}],
  "solution": {"points": [[-1, 4.5], [0, 4.6], [1, 4.5]]}})";

// Flat ground that is not "brick", so a car on its roof is not blown up by
// the tilt test when it lands.
const char* kSoftFloor = R"({"cars": {"red": {"position": [-2.6, -2]}}, "objects": [
  {"kind": "ground", "tag": "Untagged", "position": [0, -3], "shape": {"box": [7.2, 2]}},
  {"kind": "ground", "position": [3.75, 0], "shape": {"box": [0.3, 14]}},
  {"kind": "finish", "color": "red", "position": [2.9, -1.4]}],
  "solution": {"points": [[-1, 4.5], [0, 4.6], [1, 4.5]]}})";

// The wall of kWall, and off screen to the right an enemy car on its own
// road, driving a long way left to a button that sets off a spring.
const char* kEnemyOnItsWay = R"({"cars": {"red": {"position": [-2.6, -2]}}, "objects": [
  {"kind": "ground", "position": [0, -3], "shape": {"box": [7.2, 2]}},
  {"kind": "ground", "position": [-0.4, -0.5], "shape": {"box": [0.4, 3]}},
  {"kind": "ground", "position": [-2, -0.55], "shape": {"box": [3.2, 0.4]}},
  {"kind": "ground", "position": [3.75, 0], "shape": {"box": [0.3, 14]}},
  {"kind": "finish", "color": "red", "position": [2.9, -1.4]},
  {"kind": "ground", "position": [19, -3], "shape": {"box": [24, 2]}},
  {"kind": "spring", "position": [8, -1.9], "id": "lift", "sort": true},
  {"kind": "button", "position": [9.5, -1.85], "connect": "lift"},
  {"kind": "enemy", "position": [29, -2], "mirrored": true}],
  "solution": {"points": [[-1, 4.5], [0, 4.6], [1, 4.5]]}})";

const std::vector<Vec2> kStray{{-1, 4.5f}, {0, 4.6f}, {1, 4.5f}};

struct Watched {
  GameWorld w;
  Toast* toast = nullptr;

  explicit Watched(const char* level) : w({LevelFromJson(level)}) {
    w.Boot();
    GameObject* banner = w.scene().CreateObject("toast");
    toast = banner->AddComponent<Toast>();
    w.ui->toast = toast;
    w.ui->messages["reset"] = {{"stuck", "stuck"}, {"tipped", "tipped"}};
    w.Seconds(0.5f);
  }
  CarController* car() { return w.level()->lstCar().front().Get(); }
  Obstacles* button() {
    for (auto& o : w.level()->lstObstacle())
      if (o && o->IsButton()) return o.Get();
    return nullptr;
  }
  bool Failed() const { return w.analytics.Saw("fail_level1"); }
};

}  // namespace

// A car held by a wall stands for 3 s, then is lost like any lost car and
// the level resets with the reason on the banner; not a moment before.
TEST(StuckCarWatch, ACarThatCannotMoveOnIsLostAfterThreeSeconds) {
  Watched t(kWall);
  t.w.Stroke(kStray);
  t.w.Seconds(3.0f);
  EXPECT_TRUE(t.car()->gameObject()->activeSelf()) << "the car has not stood still 3 s yet";
  EXPECT_FALSE(t.Failed());
  t.w.Seconds(1.5f);
  EXPECT_FALSE(t.car()->gameObject()->activeSelf() && !t.Failed()) << "the car was given up";
  t.w.Seconds(1.5f);
  EXPECT_TRUE(t.Failed());
  EXPECT_EQ(t.toast->message(), "stuck");
  EXPECT_FALSE(t.w.game()->played()) << "the level is back to drawing";
}

// A car on its roof for 1.5 s is lost; the reset names it tipped over.
TEST(StuckCarWatch, ACarLyingOnItsRoofIsLostAfterASecondAndAHalf) {
  Watched t(kSoftFloor);
  t.w.Stroke(kStray);
  t.w.Frames(2);
  CarController* car = t.car();
  car->transform()->SetEulerAngles({0, 0, 180});
  t.w.Seconds(1.0f);
  EXPECT_FALSE(t.Failed());
  EXPECT_TRUE(car->gameObject()->activeSelf());
  t.w.Seconds(2.5f);
  EXPECT_TRUE(t.Failed());
  EXPECT_EQ(t.toast->message(), "tipped");
}

// A car that drives freely to its finish is never taken for stuck, and a
// won level is not reset afterwards however long the car stands there.
TEST(StuckCarWatch, ACarThatArrivesIsNeverStuck) {
  Watched t(kSoftFloor);
  t.w.Stroke({{-1.2f, -1.7f}, {0.8f, -1.7f}});
  for (int i = 0; i < 100 && !t.w.game()->finish(); ++i) t.w.Seconds(0.1f);
  ASSERT_TRUE(t.w.game()->finish());
  t.w.Seconds(6);
  EXPECT_TRUE(t.w.game()->finish());
  EXPECT_FALSE(t.Failed());
}

// While an enemy car is still on its way to a button, the level may yet set
// something off: a car standing still meanwhile is not given up, however
// long the drive takes. Once the button is pressed and its spring has had
// its time, the car still held by the wall is stuck.
TEST(StuckCarWatch, ACarIsNotStuckWhileAnEnemyIsStillOnItsWayToAButton) {
  Watched t(kEnemyOnItsWay);
  t.w.Stroke(kStray);
  float waited = 0;
  for (; waited < 12 && !t.button()->actived(); waited += 0.1f) {
    t.w.Seconds(0.1f);
    ASSERT_FALSE(t.Failed()) << "given up after " << waited << " s with the enemy on its way";
  }
  ASSERT_TRUE(t.button()->actived());
  ASSERT_GT(waited, 4.0f) << "the car stood still longer than the stuck time before the press";
  t.w.Seconds(8);
  EXPECT_TRUE(t.Failed());
  EXPECT_EQ(t.toast->message(), "stuck");
}
