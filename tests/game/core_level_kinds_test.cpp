/*
 * Checks that the table of level kinds is one to one between kind and file name, and that the
 * kinds lead to the right obstacle and button types.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/core/LevelKinds.h"

namespace inkway::game {
namespace {

using Type = Obstacles::Type;

TEST(LevelKinds, EveryKindHasOneRowAndItsFileNameLeadsBack) {
  std::set<std::string> names;
  std::set<LevelObjectKind> kinds;
  for (const LevelKindRow& row : LevelKinds()) {
    // The second member of insert's result is false for a value already in the set, so a repeated
    // name or kind fails here.
    EXPECT_TRUE(names.insert(row.fileName).second) << row.fileName;
    EXPECT_TRUE(kinds.insert(row.kind).second) << row.fileName;
    EXPECT_EQ(KindFromName(row.fileName), row.kind);
    EXPECT_STREQ(KindName(row.kind), row.fileName);
  }
  // A new kind needs its row in the table and a higher count here.
  EXPECT_EQ(kinds.size(), 12u);
  EXPECT_FALSE(KindFromName("People"));
}

TEST(LevelKinds, DesignerNamesMeetTheComponentKinds) {
  EXPECT_EQ(LevelKind(LevelObjectKind::Pedestrian).obstacle, Type::People);
  EXPECT_EQ(LevelKind(LevelObjectKind::Cannon).obstacle, Type::Canon);
  EXPECT_EQ(LevelKind(LevelObjectKind::NoDraw).obstacle, Type::CantDraw);
  // Explosion and Ground carry no obstacle type, so a reader of the row must test before using it.
  EXPECT_FALSE(LevelKind(LevelObjectKind::Explosion).obstacle);
  EXPECT_FALSE(LevelKind(LevelObjectKind::Ground).obstacle);
  EXPECT_EQ(LevelKind(LevelObjectKind::Spring).button, Type::BtnSpring);
  EXPECT_EQ(LevelKind(LevelObjectKind::Cannon).button, Type::BtnCanon);
  EXPECT_EQ(LevelKind(LevelObjectKind::Thorns).button, Type::BtnThorns);
  EXPECT_FALSE(LevelKind(LevelObjectKind::Finish).button);
}

}  // namespace
}  // namespace inkway::game
