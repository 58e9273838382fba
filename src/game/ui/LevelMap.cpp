/*
 * Draws saved level progress onto the map's tiles and pages. Open refreshes the tiles, picks the
 * chapter holding the level in play and only then activates the map, so old states are not shown.
 * A tap goes to the game flow, which decides whether the map closes.
 */
#include "game/ui/LevelMap.h"

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/common/IGameFlow.h"
#include "game/common/LevelProgress.h"

namespace inkway::game {

namespace {
Color Darker(Color c) {
  return {c.r * 0.72f, c.g * 0.72f, c.b * 0.72f, c.a};
}
}  // namespace

int LevelMap::chapterCount() const {
  return static_cast<int>(chapters.size());
}

void LevelMap::Open() {
  Refresh();
  // With 25 tiles, index 30 becomes 24 and opens chapter index 2. The inner max keeps the upper
  // bound at 0 when there are no tiles, since clamp needs ordered bounds.
  const int inPlay =
      std::clamp(GameFlow().indexLevel(), 0, std::max(0, static_cast<int>(tiles.size()) - 1));
  ShowChapter(inPlay / kChapterSize);
  gameObject()->SetActive(true);
}

void LevelMap::Close() {
  gameObject()->SetActive(false);
}

void LevelMap::ShowChapter(int index) {
  if (chapters.empty()) return;
  // The clamp lets NextChapter and PrevChapter step past either end and simply stay on the same
  // page.
  _chapter = std::clamp(index, 0, chapterCount() - 1);
  for (int c = 0; c < chapterCount(); ++c)
    if (GameObject* page = chapters[static_cast<size_t>(c)].Get()) page->SetActive(c == _chapter);
  if (GameObject* b = btnPrev.Get()) b->SetActive(_chapter > 0);
  if (GameObject* b = btnNext.Get()) b->SetActive(_chapter + 1 < chapterCount());
  if (Text* t = chapterTitle.Get()) t->SetText("Chapter " + std::to_string(_chapter + 1));
}

void LevelMap::Refresh() {
  const int count = static_cast<int>(tiles.size());
  for (int i = 0; i < count; ++i) {
    const Tile& tile = tiles[static_cast<size_t>(i)];
    const bool open = LevelProgress::IsUnlocked(i);
    const int best = LevelProgress::BestStars(i);
    // Locked outranks any saved stars; an open level counts as won from one star up.
    const Color c = !open ? lockedColor : best > 0 ? wonColor : openColor;
    if (Graphic* g = tile.face.Get()) g->color = c;
    if (Graphic* g = tile.base.Get()) g->color = Darker(c);
    if (Button* b = tile.button.Get()) b->SetInteractable(open);
    if (GameObject* g = tile.lock.Get()) g->SetActive(!open);
    if (GameObject* g = tile.number.Get()) g->SetActive(open);
    for (size_t s = 0; s < tile.stars.size(); ++s)
      if (Graphic* g = tile.stars[s].Get()) {
        g->gameObject()->SetActive(open);
        // With a best of 2, stars 0 and 1 are white and star 2 takes starOff.
        g->color = static_cast<int>(s) < best ? Color{1, 1, 1, 1} : starOff;
      }
  }
  if (Text* t = total.Get())
    t->SetText(std::to_string(LevelProgress::TotalStars(count)) + " / " +
               std::to_string(count * LevelProgress::kMaxStars));
}

void LevelMap::OnClickLevel(int index) {
  // A refused level leaves the map on screen.
  if (GameFlow().PlayLevel(index)) Close();
}

}  // namespace inkway::game
