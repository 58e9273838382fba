#include <algorithm>
#include <cmath>

#include "game/core_game_world.h"
#include "game/vehicles/CarController.h"

using namespace inkway;
using namespace inkway::test;
using namespace inkway::game;

namespace {

// How the car handles what players draw, on small courses: each starts the
// car on flat ground at x -2.6 and lets it drive to a finish on the right.
struct Course {
  const char* name;
  const char* level;
  std::vector<Vec2> stroke;
  // A stroke too steep to climb stops the car, but must not turn it over.
  bool arrives = true;
};

// Flat ground with a 0.5 m block in the middle, for the arches over it.
const char* const kBlockCourse = R"({"cars": {"red": {"position": [-2.6, -1.5]}}, "objects": [
  {"kind": "ground", "position": [0, -3.65], "shape": {"box": [7.2, 4.3]}},
  {"kind": "ground", "position": [0.1, -1.25], "shape": {"box": [1.4, 0.5]}},
  {"kind": "ground", "position": [3.75, 0], "shape": {"box": [0.3, 14]}},
  {"kind": "finish", "color": "red", "position": [2.9, -0.9]}],
  "solution": {"points": [[-1, 4.5], [0, 4.6], [1, 4.5]]}})";

const Course kCourses[] = {
    // Flat ground all the way; the stroke only starts the level.
    {"flat ground",
     R"({"cars": {"red": {"position": [-2.6, -2]}}, "objects": [
       {"kind": "ground", "position": [0, -3], "shape": {"box": [7.2, 2]}},
       {"kind": "ground", "position": [3.75, 0], "shape": {"box": [0.3, 14]}},
       {"kind": "finish", "color": "red", "position": [2.9, -1.4]}],
       "solution": {"points": [[-1, 4.5], [0, 4.6], [1, 4.5]]}})",
     {{-1, 4.5f}, {0, 4.6f}, {1, 4.5f}}},
    // A shelf 1.5 m up, reached only by the player's 30-degree ramp.
    {"30-degree stroke ramp",
     R"({"cars": {"red": {"position": [-2.6, -2]}}, "objects": [
       {"kind": "ground", "position": [0, -3], "shape": {"box": [7.2, 2]}},
       {"kind": "ground", "position": [2.55, -1.25], "shape": {"box": [2.1, 1.5]}},
       {"kind": "ground", "position": [3.75, 0], "shape": {"box": [0.3, 14]}},
       {"kind": "finish", "color": "red", "position": [2.9, 0.1]}],
       "solution": {"points": [[-1.2, -1.85], [1.5, -0.3]]}})",
     {{-1.35f, -1.85f}, {1.65f, -0.12f}}},
    // A plank lying on the ground, rising to 0.5 m at its far end, where
    // the car drops back to the ground.
    {"0.5 m plank end",
     R"({"cars": {"red": {"position": [-2.6, -2]}}, "objects": [
       {"kind": "ground", "position": [0, -3], "shape": {"box": [7.2, 2]}},
       {"kind": "ground", "position": [3.75, 0], "shape": {"box": [0.3, 14]}},
       {"kind": "finish", "color": "red", "position": [2.9, -1.4]}],
       "solution": {"points": [[-1.3, -1.8], [0.7, -1.3]]}})",
     {{-1.3f, -1.8f}, {0.7f, -1.3f}}},
    // A flat-topped arch over a 0.5 m block: the car climbs the arch's
    // thick end from a standstill and comes down its far side.
    {"flat-topped arch",
     kBlockCourse,
     {{-1.6f, -1.45f}, {-0.5f, -0.7f}, {0.5f, -0.7f}, {1.4f, -1.45f}}},
    // The same arch rising at 43 degrees: too steep, but the car stays on
    // its wheels against it (the old tuning flipped it over backwards).
    {"steep flat-topped arch",
     kBlockCourse,
     {{-1.4f, -1.45f}, {-0.6f, -0.7f}, {0.4f, -0.7f}, {1.2f, -1.45f}},
     false},
};

class CarHandling : public ::testing::TestWithParam<Course> {};

// The car sets off without rearing, keeps its body near level on flat
// ground, and arrives where the stroke is climbable: the tilt on flat
// ground stays within 10 degrees, and on the other courses the car never
// goes past 60 degrees nor lands on its roof (the shipped car of old
// reared past that on the steep arch and turned over).
TEST_P(CarHandling, TheCarDrivesTrueAndStaysOnItsWheels) {
  const Course& c = GetParam();
  GameWorld w({LevelFromJson(c.level)});
  w.Boot();
  w.Seconds(0.5f);
  w.Stroke(c.stroke);
  CarController* car = w.level()->lstCar().front().Get();
  const bool flat = std::string(c.name) == "flat ground";
  float worst = 0;
  for (int f = 0; f < 8 * 60 && !w.game()->finish(); ++f) {
    w.Frames(1);
    if (!car->gameObject()->activeSelf()) break;
    float tilt = std::fmod(std::fabs(car->transform()->eulerAngles().z), 360.0f);
    if (tilt > 180) tilt = 360 - tilt;
    // Leaving the ground for the finish's top is no longer the car's business.
    if (flat && car->transform()->position().x > 2.0f) break;
    worst = std::max(worst, tilt);
  }
  EXPECT_EQ(w.game()->finish(), c.arrives) << c.name;
  // A car held by a stroke it cannot climb is given up as stuck after a
  // while; until then it must have stayed on its wheels.
  if (c.arrives) {
    EXPECT_TRUE(car->gameObject()->activeSelf()) << c.name << ": the car was lost";
  }
  EXPECT_LE(worst, flat ? 10.0f : 60.0f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Courses, CarHandling, ::testing::ValuesIn(kCourses),
                         [](const auto& info) { return std::to_string(info.index); });

}  // namespace

// A standing car does not get the motors' full torque at once: it grows
// over the tuned ramp, and a restart begins the ramp again.
TEST(CarMotor, TorqueGrowsToFullOverTheRamp) {
  GameWorld w({LevelFromJson(kCourses[0].level)});
  w.Boot();
  w.Seconds(0.5f);
  CarController* car = w.level()->lstCar().front().Get();
  ASSERT_GT(car->torqueRampSeconds, 0) << "the shipped tuning ramps the torque";
  w.Stroke(kCourses[0].stroke);
  // Two frames hold at least one physics step.
  w.Frames(2);
  EXPECT_LT(car->frontMotor().maxMotorTorque, car->torqueF() * 0.5f);
  EXPECT_GT(car->frontMotor().maxMotorTorque, 0);
  w.Seconds(car->torqueRampSeconds + 0.1f);
  EXPECT_FLOAT_EQ(car->frontMotor().maxMotorTorque, car->torqueF());
  EXPECT_FLOAT_EQ(car->backMotor().maxMotorTorque, car->torqueF());
  car->Move(true);
  w.Frames(3);
  EXPECT_LT(car->backMotor().maxMotorTorque, car->torqueF() * 0.5f);
}
