/*
 * Builds the level-select popup: a dimmed screen with a card, a close button, a star total,
 * chapter arrows and one page of level tiles per chapter. BuildMap creates the objects and stores
 * them in the LevelMap component on the dimmed object, and BuildTile fills one entry of its tile
 * list at a time. Taps go back to that component through a Ref, so a tap that arrives once the map
 * is gone does nothing. out.ui has to be set before BuildMap runs, since the map is registered
 * there.
 */
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scene/UiIcons.h"
#include "game/scene/UiKit.h"
#include "game/scene/UiPalette.h"
#include "game/scene/UiSceneParts.h"
#include "game/scene/UiShapes.h"
#include "game/ui/IconImage.h"
#include "game/ui/LevelMap.h"
#include "game/ui/UIController.h"

namespace inkway::game::ui_parts {

using namespace kit;
using namespace palette;

namespace {

// Columns are 430 apart and rows 192, so this size leaves gaps of 30 and 20 between tiles.
constexpr Vec2 kTileSize{400, 172};

void BuildTile(Transform* page, LevelMap* map, int index, int slot) {
  // Two columns, filled left to right and then downwards: slot 3 is odd and in row 1, so it lands
  // at x 215, y 330 - 192 = 138.
  const Vec2 at{slot % 2 == 0 ? -215.f : 215.f, 330.f - 192.f * static_cast<float>(slot / 2)};
  const std::string number = std::to_string(index + 1);
  Button* b = RaisedButton(page, "btnMapLevel" + number, at, kTileSize, map->openColor, 40);
  Transform* face = Face(b);
  LevelMap::Tile tile;
  tile.button = b;
  tile.face = face->gameObject()->GetComponent<Image>();
  tile.base = b->gameObject()->GetComponent<Image>();
  Text* label = Label(face, "number", number, 84, kWhite, {-110, 0}, {170, 140}, 5, kInk);
  tile.number = label->gameObject();
  tile.lock = Icon(face, "lock", {0, 0}, {100, 100}, icons::Lock(kWhite, kCreamDark))->gameObject();
  // The stars sit at x 40, 102 and 164, with the middle one raised by 12 to form a slight arch.
  for (int s = 0; s < 3; ++s) {
    IconImage* star = Icon(face, "star" + std::to_string(s),
                           {40.f + 62.f * static_cast<float>(s), s == 1 ? 12.f : 0.f}, {64, 64},
                           icons::Star(kGold));
    tile.stars.emplace_back(star);
  }
  Ref<LevelMap> mapRef(map);
  Bind(b, [mapRef, index] {
    if (LevelMap* m = mapRef.Get()) m->OnClickLevel(index);
  });
  // Tiles are appended in rising level order across chapters, the same order as the index each
  // button passes to OnClickLevel.
  map->tiles.push_back(std::move(tile));
}

}  // namespace

void BuildMap(Transform* root, const UiOptions& o, UiRefs& out) {
  Image* dim = Dim(root, "levelMap");
  GameObject* popup = dim->gameObject();
  auto* map = popup->AddComponent<LevelMap>();
  out.ui->levelMap = map;

  Image* card = Panel(popup->transform(), "card", {0, -30}, {960, 1560}, kCream, 56);
  card->outlineWidth = 8;
  card->outlineColor = kCreamDark;
  Transform* c = card->transform();
  Image* band = Panel(c, "ribbon", {0, 780}, {700, 130}, kBlue, 40);
  band->outlineWidth = 6;
  band->outlineColor = shapes::Darker(kBlue, 0.75f);
  Label(band->transform(), "title", "Levels", 70, kWhite, {0, 0}, {700, 120}, 5,
        shapes::Darker(kBlue, 0.55f));

  Button* close = IconButton(c, "btnCloseMap", {410, 730}, 120, kRed, icons::Close(kWhite));
  Ref<LevelMap> mapRef(map);
  Bind(close, [mapRef] {
    if (LevelMap* m = mapRef.Get()) m->Close();
  });

  // The figure grows to the right of its star, whatever the number of levels.
  Icon(c, "totalStar", {-150, 620}, {90, 90}, icons::Star(kGold));
  map->total = Label(c, "txtMapTotal", "0 / 0", 64, kInk, {110, 620}, {400, 100});
  map->total->alignment = TextAnchor::MiddleLeft;

  Button* prev = RaisedButton(c, "btnChapterPrev", {-350, 500}, {130, 110}, kPurple, 36);
  Label(Face(prev), "label", "<", 70, kWhite, {0, 0}, {110, 100});
  Bind(prev, [mapRef] {
    if (LevelMap* m = mapRef.Get()) m->PrevChapter();
  });
  Button* next = RaisedButton(c, "btnChapterNext", {350, 500}, {130, 110}, kPurple, 36);
  Label(Face(next), "label", ">", 70, kWhite, {0, 0}, {110, 100});
  Bind(next, [mapRef] {
    if (LevelMap* m = mapRef.Get()) m->NextChapter();
  });
  map->btnPrev = prev->gameObject();
  map->btnNext = next->gameObject();
  map->chapterTitle = Label(c, "txtChapter", "Chapter 1", 64, kInk, {0, 500}, {520, 110});

  // Rounds up so a part-filled last chapter still gets a page. With a chapter size of 10, for
  // example, 25 levels would give (25 + 9) / 10 = 3 pages, and 0 levels give none.
  const int chapters = (o.levelCount + LevelMap::kChapterSize - 1) / LevelMap::kChapterSize;
  for (int ch = 0; ch < chapters; ++ch) {
    GameObject* page = Element(c, "chapter" + std::to_string(ch + 1), {0, -60}, {940, 1000});
    map->chapters.emplace_back(page);
    for (int slot = 0; slot < LevelMap::kChapterSize; ++slot) {
      const int index = ch * LevelMap::kChapterSize + slot;
      // The last chapter may have fewer levels than slots, so its page simply ends early.
      if (index >= o.levelCount) break;
      BuildTile(page->transform(), map, index, slot);
    }
    // The first chapter is the one page left visible, matching the "Chapter 1" title set above.
    page->SetActive(ch == 0);
  }
  popup->SetActive(false);
}

}  // namespace inkway::game::ui_parts
