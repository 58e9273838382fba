/*
 * Boots the game's screens on 23 levels with saved progress and reads the level map back. The
 * progress is written before Boot, the map is opened through the UI controller, and the checks
 * then go from the chapter and the totals to single tiles, paging and a tap that starts a level.
 */
#include "engine/ui/Text.h"
#include "game/core/LevelManager.h"
#include "game/ui/LevelMap.h"
#include "game/ui_fixture.h"

using namespace inkway;
using namespace inkway::test;
using namespace inkway::game;

namespace {

// 23 levels: two full chapters and a third of three.
TEST(LevelMapTest, ChaptersOfTenWithAPartialLastOneAndStatesFromTheSavedProgress) {
  UiWorld w(23);
  // The saved level is a zero-based index, so 21 means level 22, while the star keys carry the
  // number shown to the player.
  Prefs::SetInt("level", 21);
  Prefs::SetInt("stars21", 2);
  Prefs::SetInt("stars1", 3);
  w.Boot();
  w.Seconds(0.5);
  LevelMap* map = w.controller()->levelMap.Get();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->chapterCount(), 3);
  EXPECT_EQ(map->tiles.size(), 23u);
  EXPECT_EQ(w.Find("btnMapLevel24"), nullptr);

  w.controller()->OpenMap();
  EXPECT_TRUE(w.Shown(map->gameObject()));
  EXPECT_EQ(map->chapter(), 2) << "opens on the chapter of the level in play";
  EXPECT_FALSE(w.Shown(map->btnNext));
  EXPECT_TRUE(w.Shown(map->btnPrev));
  EXPECT_EQ(map->chapterTitle->text, "Chapter 3");
  // Two stars plus three, out of 23 levels with three each.
  EXPECT_EQ(map->total->text, "5 / 69");
  for (int level : {21, 22, 23})
    EXPECT_TRUE(w.Shown(w.Find("btnMapLevel" + std::to_string(level))));
  EXPECT_FALSE(w.Shown(w.Find("btnMapLevel11")));

  // 21 won, 22 reached, 23 follows no win.
  EXPECT_TRUE(w.ButtonNamed("btnMapLevel22")->interactable());
  EXPECT_FALSE(w.ButtonNamed("btnMapLevel23")->interactable());
  EXPECT_FALSE(w.Shown(map->tiles[21].lock));
  EXPECT_TRUE(w.Shown(map->tiles[22].lock));
  // Tile 20 is level 21, which has two stars: the second is lit and the third is not.
  EXPECT_EQ(map->tiles[20].stars[1]->color, (Color{1, 1, 1, 1}));
  EXPECT_NE(map->tiles[20].stars[2]->color, (Color{1, 1, 1, 1}));

  map->PrevChapter();
  map->PrevChapter();
  map->PrevChapter();
  EXPECT_EQ(map->chapter(), 0) << "paging stops at the first chapter";
  w.Tap("btnMapLevel1");
  EXPECT_FALSE(w.Shown(map->gameObject()));
  w.Seconds(0.3);
  EXPECT_EQ(w.objects.levels->indexLevel(), 0);
  // Replaying level 1 moves the level in play to index 0 but must not overwrite the saved
  // progress.
  EXPECT_EQ(Prefs::GetInt("level"), 21);
}

}  // namespace
