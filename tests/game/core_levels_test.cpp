// Every shipped level is a puzzle: its recorded solution wins it, and
// neither doing nothing nor a short stroke far from the cars does.
#include <set>

#include "game/common/LevelProgress.h"
#include "game/core_game_world.h"

using namespace inkway;
using namespace inkway::test;
using namespace inkway::game;

namespace {

// Plays `index` of the shipped levels with `stroke` (none when empty) and
// says whether it was won within `seconds`; `stars` gets the stars saved.
bool Wins(int index, const std::vector<Vec2>& stroke, float seconds, int* stars = nullptr) {
  auto levels = ShippedLevels();
  GameWorld w(levels);
  Prefs::SetInt("level", index);
  w.Boot();
  w.Seconds(0.5);
  EXPECT_EQ(w.levels()->indexLevel(), index);
  if (!stroke.empty()) w.Stroke(stroke, levels[static_cast<size_t>(index)].solution.speed);
  for (int i = 0; i < static_cast<int>(seconds * 10); ++i) {
    w.Seconds(0.1f);
    if (w.game()->finish()) {
      if (stars) *stars = LevelProgress::BestStars(index);
      return true;
    }
  }
  return false;
}

class ShippedLevel : public ::testing::TestWithParam<int> {};

}  // namespace

TEST(ShippedLevels, WholeChaptersOfTenWithATutorialFirst) {
  auto levels = ShippedLevels();
  ASSERT_GE(levels.size(), 10u);
  EXPECT_EQ(levels.size() % 10, 0u);
  EXPECT_TRUE(levels[0].hasTutorial());
  std::set<std::string> names;
  for (auto& l : levels) EXPECT_TRUE(names.insert(l.name).second) << l.name << " twice";
}

TEST_P(ShippedLevel, RecordedSolutionWinsWithThreeStars) {
  const int i = GetParam();
  int stars = 0;
  EXPECT_TRUE(Wins(i, ShippedLevels()[static_cast<size_t>(i)].solution.points, 12, &stars));
  EXPECT_EQ(stars, 3) << "par " << ShippedLevels()[static_cast<size_t>(i)].Par();
}

TEST_P(ShippedLevel, NoStrokeAndAStrayStrokeDoNotWin) {
  EXPECT_FALSE(Wins(GetParam(), {}, 4));
  // Short strokes in the corners and a plank dropped over the middle.
  for (const std::vector<Vec2>& stray :
       std::vector<std::vector<Vec2>>{{{-3.1f, 4.2f}, {-2.6f, 4.3f}, {-2.1f, 4.2f}},
                                      {{2.1f, 4.2f}, {2.6f, 4.3f}, {3.1f, 4.2f}},
                                      {{-1, 1}, {1, 1}}})
    EXPECT_FALSE(Wins(GetParam(), stray, 12)) << "stray stroke from " << stray.front().x;
}

INSTANTIATE_TEST_SUITE_P(All, ShippedLevel,
                         ::testing::Range(0, static_cast<int>(ShippedLevels().size())),
                         [](const auto& info) { return "Level" + std::to_string(info.param + 1); });
