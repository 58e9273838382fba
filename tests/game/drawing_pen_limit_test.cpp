#include "engine/render/SpriteRenderer.h"
#include "game/core_game_world.h"
#include "game/drawing/PenLimit.h"
#include "game/drawing/PointCheck.h"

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
