// Red and blue differ in a sign as well as in colour: every player car and
// every finish carries the sign of its colour, the same on both, and the
// two colours' signs are different shapes.
#include "engine/render/SpriteRenderer.h"
#include "game/core/Level.h"
#include "game/core_game_world.h"
#include "game/obstacles/Obstacles.h"

using namespace inkway;
using namespace inkway::test;
using namespace inkway::game;

namespace {

std::string MarkOf(GameObject* go) {
  for (Transform* t : go->GetComponentsInChildren<Transform>(true)) {
    if (t->gameObject()->name() != "mark") continue;
    auto* sr = t->gameObject()->GetComponent<SpriteRenderer>();
    return sr && sr->sprite ? sr->sprite->name : "no sprite";
  }
  return "";
}

TEST(ColourMarks, CarsAndFinishesOfAColourShareOneSignAndTheColoursDiffer) {
  auto levels = ShippedLevels();
  int withBoth = -1;
  for (size_t i = 0; i < levels.size() && withBoth < 0; ++i)
    if (levels[i].red && levels[i].blue) withBoth = static_cast<int>(i);
  ASSERT_GE(withBoth, 0) << "a shipped level has both cars";
  GameWorld w(levels);
  Prefs::SetInt("level", withBoth);
  w.Boot();
  w.Seconds(0.5);
  const std::string red = MarkOf(w.objects.carRed), blue = MarkOf(w.objects.carBlue);
  EXPECT_FALSE(red.empty());
  EXPECT_FALSE(blue.empty());
  EXPECT_NE(red, blue);
  int finishes = 0;
  for (const auto& o : w.level()->lstObstacle()) {
    if (!o || o->type != Obstacles::Type::Finish) continue;
    ++finishes;
    EXPECT_EQ(MarkOf(o->gameObject()), o->gameObject()->tag() == "finish_red" ? red : blue);
  }
  EXPECT_GE(finishes, 2);
  // A new skin keeps the sign.
  w.game()->ChangeSkinCar();
  EXPECT_EQ(MarkOf(w.objects.carRed), red);
}

}  // namespace
