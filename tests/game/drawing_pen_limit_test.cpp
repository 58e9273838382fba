#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core_game_world.h"
#include "game/drawing/PenLimit.h"
#include "game/drawing/PointCheck.h"
#include "game/vehicles/CarController.h"

using namespace inkway;
using namespace inkway::test;
using namespace inkway::game;

namespace {

const char* kGround = R"({"cars": {"red": {"position": [-2.6, -2]}}, "objects": [
  {"kind": "ground", "id": "floor", "position": [0, -3], "shape": {"box": [7.2, 2]}},
  {"kind": "finish", "color": "red", "position": [2.9, -1.4]}],
  "solution": {"points": [[-1, 4.5], [0, 4.6], [1, 4.5]]}})";

}  // namespace

// Dragged into the ground, the tip stops at its surface: the pen's dot turns
// red and the ground flashes; back in the open the dot is ink again and the
// ground gets its own colour back.
TEST(PenLimit, ATipHeldBackShowsItAndSoDoesWhatHoldsIt) {
  GameWorld w({LevelFromJson(kGround)});
  w.Boot();
  w.Seconds(0.5f);
  auto* limit = w.objects.tip->gameObject()->GetComponent<PenLimit>();
  ASSERT_NE(limit, nullptr);
  auto* floor = w.scene().Find("floor")->GetComponent<SpriteRenderer>();
  const Color own = floor->color;
  w.Press({0.5f, 0.5f});
  for (float y = 0.5f; y > -3.0f; y -= 0.1f) w.MoveTo({0.5f, y});
  w.Frames(4);
  EXPECT_TRUE(limit->heldBack());
  EXPECT_EQ(limit->flashing(), floor->gameObject());
  EXPECT_NE(floor->color.g, own.g) << "the ground flashes";
  for (float y = -2.0f; y < 1.0f; y += 0.1f) w.MoveTo({0.5f, y});
  w.Frames(30);
  EXPECT_FALSE(limit->heldBack());
  EXPECT_FLOAT_EQ(floor->color.g, own.g) << "the flash is over";
  EXPECT_EQ(limit->flashing(), nullptr);
  w.Release();
}

// Dragged along the road into a standing car, the tip stops at the car
// and shows it: the car is not pushed while the stroke is drawn, and the
// release does not throw it (a stroke that had formed inside the car was
// pushed out of it at some 3.5 m/s, lifting the car off its wheels; driving
// onto the plank lifts it at about 1 m/s).
TEST(PenLimit, AStrokeDrawnIntoACarNeitherShovesNorThrowsIt) {
  GameWorld w({LevelFromJson(kGround)});
  w.Boot();
  w.Seconds(0.5f);
  auto* limit = w.objects.tip->gameObject()->GetComponent<PenLimit>();
  CarController* car = w.level()->lstCar().front().Get();
  const Vec2 rest = car->transform()->position().xy();
  float shoved = 0;
  w.Press({-0.8f, -1.7f});
  for (float x = -0.8f; x > -3.6f; x -= 0.1f) {
    w.MoveTo({x, -1.7f});
    shoved = std::max(shoved, Vec2::Distance(car->transform()->position().xy(), rest));
  }
  w.Frames(4);
  EXPECT_TRUE(limit->heldBack());
  ASSERT_NE(limit->flashing(), nullptr);
  EXPECT_NE(limit->flashing()->GetComponentInParent<CarController>(), nullptr) << "the car flashes";
  w.Release();
  float thrown = 0;
  for (int f = 0; f < 20; ++f) {
    w.Frames(1);
    thrown = std::max(thrown, car->rb->velocity().y);
  }
  EXPECT_LT(shoved, 0.02f);
  EXPECT_LT(thrown, 2.0f);
}
