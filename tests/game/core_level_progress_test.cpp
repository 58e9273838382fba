#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/PrefStore.h"
#include "engine/prefs/Prefs.h"
#include "game/common/LevelProgress.h"

using namespace inkway;
using namespace inkway::game;

namespace {

class LevelProgressTest : public ::testing::Test {
 protected:
  void SetUp() override { Prefs::Bind(store.get()); }
  void TearDown() override { Prefs::Bind(nullptr); }
  std::unique_ptr<PrefStore> store = PrefStore::OpenInMemory();
};

TEST(LevelStars, ThreeAtOrUnderParTwoUnderOnePointSixTimesElseOne) {
  struct Case {
    float ink, par;
    int stars;
  };
  for (const Case& c : {
           Case{2.0f, 4.0f, 3},
           Case{4.0f, 4.0f, 3},
           // A traced stroke overshoots its finger by centimetres; the panel
           // shows tenths, and so do the stars.
           Case{4.04f, 4.0f, 3},
           Case{4.06f, 4.0f, 2},
           Case{6.3f, 4.0f, 2},
           Case{6.4f, 4.0f, 1},  // exactly 1.6 times par is no longer under it
           Case{20.0f, 4.0f, 1},
           Case{0.0f, 4.0f, 3},
           // Without a par nothing can be told apart.
           Case{5.0f, 0.0f, 3},
       })
    EXPECT_EQ(LevelProgress::StarsFor(c.ink, c.par), c.stars) << c.ink << " against " << c.par;
}

TEST(LevelStars, LengthIsThePolylineLength) {
  EXPECT_FLOAT_EQ(LevelProgress::Length({}), 0);
  EXPECT_FLOAT_EQ(LevelProgress::Length({{0, 0}}), 0);
  EXPECT_FLOAT_EQ(LevelProgress::Length({{0, 0}, {3, 4}, {3, 0}}), 9);
}

TEST_F(LevelProgressTest, BestStarsOnlyEverRise) {
  EXPECT_EQ(LevelProgress::BestStars(4), 0);
  EXPECT_EQ(LevelProgress::SaveStars(4, 2), 2);
  EXPECT_EQ(LevelProgress::SaveStars(4, 1), 2);
  EXPECT_EQ(LevelProgress::SaveStars(4, 3), 3);
  EXPECT_EQ(Prefs::GetInt("stars5"), 3) << "keyed by the level's number";
  EXPECT_FALSE(Prefs::HasKey("stars4"));
  EXPECT_EQ(LevelProgress::TotalStars(10), 3);
  // A damaged value is read as what it can be.
  Prefs::SetInt("stars1", 99);
  EXPECT_EQ(LevelProgress::BestStars(0), 3);
}

TEST_F(LevelProgressTest, UnlockedUpToTheFurthestLevelAndAfterAnyWin) {
  EXPECT_TRUE(LevelProgress::IsUnlocked(0));
  EXPECT_FALSE(LevelProgress::IsUnlocked(1));
  EXPECT_FALSE(LevelProgress::IsUnlocked(-1));
  Prefs::SetInt("level", 3);
  for (int i = 0; i <= 3; ++i) EXPECT_TRUE(LevelProgress::IsUnlocked(i)) << i;
  EXPECT_FALSE(LevelProgress::IsUnlocked(4));
  // The win of the furthest level is saved at once; moving on comes later.
  LevelProgress::SaveStars(3, 1);
  EXPECT_TRUE(LevelProgress::IsUnlocked(4));
  EXPECT_FALSE(LevelProgress::IsUnlocked(5));
  EXPECT_TRUE(LevelProgress::IsWon(3));
  EXPECT_FALSE(LevelProgress::IsWon(2)) << "reached (or skipped) is not won";
}

}  // namespace
