// A level is a puzzle: strokes a player might drop anywhere without thought
// must not win any shipped level, while each level's recorded solution must.
// Every level is played in one world, restarted between strokes, so the whole
// table runs in seconds.
#include <string>
#include <vector>

#include "game/core_game_world.h"
#include "game/vehicles/CarController.h"

using namespace inkway;
using namespace inkway::test;
using namespace inkway::game;

namespace {

using Stroke = std::vector<Vec2>;

struct Stray {
  std::string what;
  Stroke points;
};

// Short planks dropped from the top of the screen across its whole width,
// and a few longer strokes well away from where the solutions lie.
std::vector<Stray> StrayStrokes() {
  std::vector<Stray> strays;
  for (float x : {-2.5f, -1.5f, -0.5f, 0.0f, 0.5f, 1.5f, 2.5f})
    strays.push_back(
        {"0.6 m plank dropped at x = " + std::to_string(x), {{x - 0.3f, 5.5f}, {x + 0.3f, 5.5f}}});
  strays.push_back(
      {"upright stroke along the left wall", {{-3.3f, 1.0f}, {-3.3f, 2.5f}, {-3.3f, 4.0f}}});
  strays.push_back(
      {"upright stroke along the right wall", {{3.3f, 1.0f}, {3.3f, 2.5f}, {3.3f, 4.0f}}});
  strays.push_back(
      {"zigzag in the top left", {{-3.2f, 3.2f}, {-2.6f, 4.2f}, {-2.0f, 3.2f}, {-1.4f, 4.2f}}});
  strays.push_back(
      {"1.5 m stroke falling to the right, high on the left", {{-2.53f, 3.53f}, {-1.47f, 2.47f}}});
  strays.push_back({"1.5 m upright stroke high in the middle", {{0.0f, 2.25f}, {0.0f, 3.75f}}});
  strays.push_back({"hook in the top right", {{1.6f, 4.2f}, {2.8f, 4.2f}, {3.2f, 3.4f}}});
  return strays;
}

// Plays one level again and again in a single world, one stroke a round.
class LevelBench {
 public:
  explicit LevelBench(const LevelData& level) : level_(level), world_({level}) {}

  // Whether `stroke` wins the level within `seconds` of being drawn. A round
  // ends early once the level has given up on it (it restarted itself, or
  // every car is gone) since nothing can win it after that.
  bool Wins(const Stroke& stroke, float seconds) {
    Prefs::SetInt("level", 0);
    world_.Boot();
    world_.Seconds(0.5f);
    const int resets = world_.levels()->countReset;
    world_.Stroke(stroke, level_.solution.speed);
    for (int i = 0; i < static_cast<int>(seconds * 10); ++i) {
      world_.Seconds(0.1f);
      if (world_.game()->finish()) return true;
      if (world_.levels()->countReset != resets || NoCarLeft()) return false;
    }
    return false;
  }

 private:
  bool NoCarLeft() {
    for (auto& c : world_.level()->lstCar())
      if (c && c->gameObject()->activeInHierarchy()) return false;
    return true;
  }

  const LevelData& level_;
  GameWorld world_;
};

}  // namespace

TEST(LevelsStrayStrokes, NoStrayStrokeWinsAndEverySolutionDoes) {
  const auto levels = ShippedLevels();
  ASSERT_FALSE(levels.empty());
  const auto strays = StrayStrokes();
  for (size_t i = 0; i < levels.size(); ++i) {
    const LevelData& level = levels[i];
    SCOPED_TRACE("level " + std::to_string(i + 1) + " \"" + level.name + "\"");
    LevelBench bench(level);
    EXPECT_TRUE(bench.Wins(level.solution.points, 12)) << "its recorded solution does not win it";
    for (const Stray& s : strays) EXPECT_FALSE(bench.Wins(s.points, 10)) << "won by a " << s.what;
  }
}
