/*
 * Plays small JSON levels in a simulated world to check what destroys a car, what a cannon does
 * and what a reset undoes. A level boots and settles for half a second before a stroke sets it
 * running; the test then steps time in short slices until the event shows or a cap runs out. A
 * destroyed car goes inactive, and for a player's car a delayed reset brings it back and adds to
 * countReset. Cars and obstacles are found in the level's own lists, by tag or by type.
 */
#include "engine/physics/Rigidbody2D.h"
#include "game/core_game_world.h"
#include "game/obstacles/Bullets.h"
#include "game/obstacles/Obstacles.h"
#include "game/vehicles/CarController.h"

using namespace inkway;
using namespace inkway::test;
using namespace inkway::game;

namespace {

// Lies at y 4.5 and above, clear of the cars and roads in these levels, so it serves to start play
// and not as something to drive on.
const std::vector<Vec2> kStray{{-1, 4.5f}, {0, 4.6f}, {1, 4.5f}};

void Start(GameWorld& w) {
  w.Boot();
  w.Seconds(0.5);
  w.Stroke(kStray);
}

// Returns the first car with the tag, or null if there is none. Enemies carry no colour tag and
// are found as "Untagged".
CarController* Car(GameWorld& w, const char* tag) {
  for (auto& c : w.level()->lstCar())
    if (c && c->gameObject()->CompareTag(tag)) return c.Get();
  return nullptr;
}

// Returns the first obstacle of the type, or null. A cannon and its button have separate types, so
// each can be found by its own.
Obstacles* Of(GameWorld& w, Obstacles::Type type) {
  for (auto& o : w.level()->lstObstacle())
    if (o && o->type == type) return o.Get();
  return nullptr;
}

}  // namespace

// The allowed range is lopsided and includes both ends. The limits have to be compared as floats:
// -0.55f lies slightly below the double -0.55 and would count as too far.
TEST(CarTilt, TheLimitsThemselvesDoNotExplode) {
  EXPECT_FALSE(CarController::TiltTooFar(-0.55f));
  EXPECT_FALSE(CarController::TiltTooFar(0.7f));
  EXPECT_FALSE(CarController::TiltTooFar(0));
  EXPECT_TRUE(CarController::TiltTooFar(-0.5501f));
  EXPECT_TRUE(CarController::TiltTooFar(0.7001f));
}

TEST(Cars, AnExplodedEnemyNeitherBlocksInputNorResetsTheLevel) {
  // The red car drives away from everything on a long flat road, so only
  // the enemy's end could reset the level.
  GameWorld w({LevelFromJson(R"({"cars": {"red": {"position": [-2.6, -1], "mirrored": true}},
    "objects": [
    {"kind": "ground", "position": [-22.2, -1.5], "shape": {"box": [45.6, 1]}},
    {"kind": "ground", "position": [3.0, 0.5], "shape": {"box": [1.5, 1]}},
    {"kind": "enemy", "position": [3.0, 1], "mirrored": true},
    {"kind": "explosion", "position": [1.5, -3], "shape": {"box": [4, 1]}},
    {"kind": "finish", "color": "red", "position": [-3.0, 3]}],
    "solution": {"points": [[-1, 4], [1, 4]]}})")});
  Start(w);
  CarController* enemy = Car(w, "Untagged");
  ASSERT_NE(enemy, nullptr);
  EXPECT_LT(enemy->speedF(), 0) << "a mirrored enemy drives the other way";
  // The ledge spans x 2.25 to 3.75 and the road ends at x 0.6, so the enemy, driving left, falls
  // through the gap into the area at y -3. The cap is 100 slices of 0.05 s, or 5 s.
  for (int i = 0; i < 100 && enemy->gameObject()->activeSelf(); ++i) w.Seconds(0.05f);
  ASSERT_FALSE(enemy->gameObject()->activeSelf()) << "the enemy drives off its ledge into the area";
  // A reset comes some time after an explosion, so checking at once would miss one that was
  // wrongly under way.
  w.Seconds(2);
  EXPECT_FALSE(w.ui->blockInput->activeSelf());
  EXPECT_EQ(w.levels()->countReset, 0);
  EXPECT_TRUE(w.game()->played());
}

TEST(Cars, ThornsDestroyEveryCarTheyTouch) {
  GameWorld w(
      {LevelFromJson(R"({"cars": {"red": {"position": [-2.6, 1]}, "blue": {"position": [-2.6, -2]}},
    "objects": [
    {"kind": "ground", "position": [0, 0.5], "shape": {"box": [7.2, 1]}},
    {"kind": "ground", "position": [0, -2.5], "shape": {"box": [7.2, 1]}},
    {"kind": "thorns", "position": [0, 1.25], "shape": {"box": [1, 0.5]}},
    {"kind": "thorns", "position": [0, -1.75], "shape": {"box": [1, 0.5]}},
    {"kind": "finish", "color": "red", "position": [2.9, 1.6]},
    {"kind": "finish", "color": "blue", "position": [2.9, -1.4]}],
    "solution": {"points": [[-1, 4], [1, 4]]}})")});
  Start(w);
  CarController* red = Car(w, "car_red");
  CarController* blue = Car(w, "car_blue");
  // Each loss is remembered, because the reset shows the cars again and the two need not be gone
  // at the same moment.
  bool redGone = false, blueGone = false;
  for (int i = 0; i < 100 && !(redGone && blueGone); ++i) {
    w.Seconds(0.02f);
    redGone |= !red->gameObject()->activeSelf();
    blueGone |= !blue->gameObject()->activeSelf();
  }
  EXPECT_TRUE(redGone);
  EXPECT_TRUE(blueGone);
  EXPECT_TRUE(w.ui->blockInput->activeSelf());
  EXPECT_FALSE(Of(w, Obstacles::Type::Thorns)->actived()) << "thorns never spend themselves";
}

TEST(Cars, ASecondExplosionWhileOneIsUnderWayResetsTheLevelOnce) {
  GameWorld w({LevelFromJson(R"({"cars": {"red": {"position": [-2.5, -1]}}, "objects": [
    {"kind": "ground", "position": [0, -1.5], "shape": {"box": [7.2, 1]}},
    {"kind": "finish", "color": "red", "position": [2.8, -0.4]}],
    "solution": {"points": [[-1, 3], [1, 3]]}})")});
  Start(w);
  CarController* red = Car(w, "car_red");
  red->Explosion();
  // The second call reaches a car that is already inactive. If it started a reset of its own, the
  // count after the wait would be 2.
  red->Explosion();
  EXPECT_FALSE(red->gameObject()->activeSelf());
  w.Seconds(3);
  EXPECT_EQ(w.levels()->countReset, 1);
  EXPECT_TRUE(red->gameObject()->activeSelf()) << "the reset shows the car again";
}

TEST(Cars, AResetDuringAnExplosionCancelsItsReset) {
  GameWorld w({LevelFromJson(R"({"cars": {"red": {"position": [-2.5, -1]}}, "objects": [
    {"kind": "ground", "position": [0, -1.5], "shape": {"box": [7.2, 1]}},
    {"kind": "finish", "color": "red", "position": [2.8, -0.4]}],
    "solution": {"points": [[-1, 3], [1, 3]]}})")});
  Start(w);
  CarController* red = Car(w, "car_red");
  red->Explosion();
  // Short enough to fall before the explosion's own reset. The one asked for by hand counts as 1,
  // and the pending one would make it 2 if it survived.
  w.Seconds(0.2f);
  w.levels()->ResetCurLevel(true);
  EXPECT_TRUE(red->gameObject()->activeSelf());
  w.Seconds(3);
  EXPECT_EQ(w.levels()->countReset, 1);
}

TEST(Obstacles, ACannonFiresOnItsButtonAndTheResetPutsTheBallBack) {
  GameWorld w({LevelFromJson(R"({"cars": {"red": {"position": [-2.6, -1]}}, "objects": [
    {"kind": "ground", "position": [0, -1.5], "shape": {"box": [7.2, 1]}},
    {"kind": "ground", "position": [3.75, 0], "shape": {"box": [0.3, 14]}},
    {"kind": "button", "connect": "gun", "position": [-1, -0.85]},
    {"kind": "cannon", "id": "gun", "position": [0.5, 3]},
    {"kind": "finish", "color": "red", "position": [2.8, -0.4]}],
    "solution": {"points": [[-1, 3], [1, 3]]}})")});
  // The boot is written out here instead of calling Start, so that the ball's resting place and
  // gravity can be read before the stroke sets the level going.
  w.Boot();
  w.Seconds(0.5);
  Obstacles* gun = Of(w, Obstacles::Type::Canon);
  Obstacles* button = Of(w, Obstacles::Type::BtnCanon);
  ASSERT_NE(gun, nullptr);
  ASSERT_NE(button, nullptr) << "a button takes the kind of what it sets off";
  Bullets* ball = gun->bullet.Get();
  const Vec3 ballStart = ball->transform()->position();
  const float gravityStart = ball->rb->gravityScale();
  w.Stroke(kStray);
  // The car starts at x -2.6 and has to roll onto the button at x -1, so the shot comes some time
  // after the stroke.
  for (int i = 0; i < 100 && !button->actived(); ++i) w.Seconds(0.05f);
  ASSERT_TRUE(button->actived());
  w.Seconds(0.3f);
  EXPECT_GT(ball->transform()->position().y, ballStart.y + 1)
      << "the ball flies up out of the cannon";
  EXPECT_FLOAT_EQ(ball->rb->gravityScale(), 1);
  w.levels()->ResetCurLevel(false);
  // Firing moved the ball, changed its gravity scale and gave it speed. All of these have to be
  // undone, along with the button's state, for the next attempt to start the same.
  EXPECT_LT(Vec3::Distance(ball->transform()->position(), ballStart), 1e-3f);
  EXPECT_FLOAT_EQ(ball->rb->gravityScale(), gravityStart);
  EXPECT_LT(ball->rb->velocity().Length(), 1e-3f);
  EXPECT_FALSE(button->actived());
  // And it fires again on the next attempt.
  w.Stroke(kStray);
  for (int i = 0; i < 100 && !button->actived(); ++i) w.Seconds(0.05f);
  w.Seconds(0.3f);
  EXPECT_GT(ball->transform()->position().y, ballStart.y + 1);
}

// A cannon ball leaves the cannon at some 50 m/s, a metre a step. Fired
// level at a car driving towards it with a wall behind, at the height of
// the wheels and of the body, it strikes the car and stays on this side of
// the wall: it used to pass through the wall out of the world.
TEST(Obstacles, ACannonBallStrikesWhatIsInItsWayInsteadOfPassingThrough) {
  for (float y : {-0.75f, -0.6f, -0.45f, -0.3f, -0.15f}) {
    // The height is printed into the level text, for example as -0.75. The buffer must hold the
    // whole text, since snprintf cuts off what does not fit and the JSON would then be broken.
    char level[1024];
    std::snprintf(level, sizeof level,
                  R"({"cars": {"red": {"position": [1.6, -1], "mirrored": true}},
      "objects": [
      {"kind": "ground", "position": [0, -1.5], "shape": {"box": [7.2, 1]}},
      {"kind": "ground", "position": [3.75, 0], "shape": {"box": [0.3, 14]}},
      {"kind": "button", "connect": "gun", "position": [0.55, -0.85]},
      {"kind": "cannon", "id": "gun", "position": [-3.2, %.2f], "rotation": -90},
      {"kind": "finish", "color": "red", "position": [-2.8, -0.4]}],
      "solution": {"points": [[-1, 3], [1, 3]]}})",
                  y);
    GameWorld w({LevelFromJson(level)});
    Start(w);
    CarController* car = Car(w, "car_red");
    Obstacles* button = Of(w, Obstacles::Type::BtnCanon);
    for (int f = 0; f < 120 && !button->actived(); ++f) w.Frames(1);
    ASSERT_TRUE(button->actived());
    Obstacles* gun = Of(w, Obstacles::Type::Canon);
    // Begins left of the cannon at x -3.2, so the first reading replaces it.
    float furthest = -10, struck = 0;
    // From the cannon to the wall is under 7 m, a few steps at this speed, so 30 frames are enough
    // for a ball that nothing stopped to show up beyond it.
    for (int f = 0; f < 30; ++f) {
      w.Frames(1);
      furthest = std::max(furthest, gun->bullet->transform()->position().x);
      // The highest speed is kept because the blow may show for only a few frames.
      if (car->rb) struck = std::max(struck, car->rb->velocity().Length());
    }
    // The wall is 0.3 wide around x 3.75, so its near face is at 3.75 - 0.15 = 3.6, and the ball's
    // centre must stay short of that.
    EXPECT_LT(furthest, 3.6f) << "fired at height " << y;
    EXPECT_GT(struck, 1.0f) << "fired at height " << y;
  }
}
