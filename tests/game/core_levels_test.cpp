// Every shipped level is a puzzle: its recorded solution wins it, and
// neither doing nothing nor a short stroke far from the cars does.
#include <map>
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

// What a level asks of the player, beyond its roads and finishes: a button
// counts as the spring, cannon or thorns it sets off, the lava floor under
// every level does not count, a lava pit does.
std::set<std::string> Challenges(const LevelData& l) {
  std::set<std::string> out;
  if (l.red && l.blue) out.insert("two cars");
  if ((l.red && l.red->mirrored) || (l.blue && l.blue->mirrored)) out.insert("mirrored start");
  for (const auto& o : l.objects) {
    switch (o.kind) {
      case LevelObjectKind::Ground:
      case LevelObjectKind::Block:
      case LevelObjectKind::Start:
      case LevelObjectKind::Finish:
        break;
      case LevelObjectKind::Explosion:
        if (o.position.y > -5.9f) out.insert("explosion");
        break;
      case LevelObjectKind::Button:
        if (const LevelObject* t = l.FindById(o.connect))
          out.insert(std::string("button for ") + KindName(t->kind));
        break;
      default:
        out.insert(KindName(o.kind));
    }
  }
  return out;
}

TEST(ShippedLevels, EveryKindInFiveLevelsAndTwentyLevelsCombineKinds) {
  const auto levels = ShippedLevels();
  ASSERT_GE(levels.size(), 60u) << "six chapters of ten";
  std::map<std::string, int> levelsWith;
  int combined = 0;
  for (const auto& l : levels) {
    std::set<std::string> kinds = Challenges(l);
    for (const auto& k : kinds) ++levelsWith[k];
    // A button and what it sets off are one mechanism.
    std::set<std::string> mechanisms;
    for (const auto& k : kinds)
      mechanisms.insert(k.rfind("button for ", 0) == 0 ? k.substr(11) : k);
    combined += mechanisms.size() >= 2;
  }
  for (const char* k :
       {"enemy", "nodraw", "spring", "cannon", "thorns", "pedestrian", "button for spring",
        "button for cannon", "button for thorns", "explosion", "two cars", "mirrored start"})
    EXPECT_GE(levelsWith[k], 5) << k;
  EXPECT_GE(combined, 20);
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
