/*
 * Boots a one-level world with only a blue car, switches to another skin and checks that sprite,
 * collider, density and speed on the built car all follow from it.
 */
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core_game_world.h"
#include "game/scene/GameScene.h"
#include "game/ui/ShopController.h"
#include "game/vehicles/CarController.h"

using namespace inkway;
using namespace inkway::test;
using namespace inkway::game;

TEST(CarSkins, ABuiltLevelDressesTheCarInTheSkinInUse) {
  GameWorld w({LevelFromJson(R"({"cars": {"blue": {"position": [-2.5, -1]}}, "objects": [
    {"kind": "ground", "position": [0, -1.5], "shape": {"box": [7.2, 1]}},
    {"kind": "finish", "color": "blue", "position": [2.8, -0.4]}],
    "solution": {"points": [[-1, 3], [1, 3]]}})")});
  w.Boot();
  // The shop (without its panel here) has the fourth car in use.
  ShopController::Instance()->SetCurCar(nullptr, 3);
  w.Seconds(0.5);
  EXPECT_FALSE(w.objects.carRed->activeSelf()) << "a level without a red start hides the red car";
  ASSERT_EQ(w.level()->lstCar().size(), 1u);
  CarController* blue = w.level()->lstCar().front().Get();
  // The list counts from zero, so index 3, as passed to SetCurCar, is the fourth skin.
  EXPECT_EQ(blue->gameObject()->GetComponent<SpriteRenderer>()->sprite, w.game()->lstImgCar[3]);
  auto shapes = blue->gameObject()->GetComponents<PolygonCollider2D>();
  // Stops here on any other count, since front() below needs an element.
  ASSERT_EQ(shapes.size(), 1u) << "the old collider is gone, one new one follows the sprite";
  // The expected density comes from the assets, so retuning it there needs no edit here.
  const auto config = GameScene::LoadConfig(INKWAY_SOURCE_DIR "/assets");
  EXPECT_FLOAT_EQ(shapes.front()->density(), config.car.bodyDensity)
      << "the new collider keeps the car's tuned density";
  EXPECT_EQ(blue->speedF(), w.game()->speedCar());
}
