#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace inkway {
class Button;
class Graphic;
class Text;
}  // namespace inkway

namespace inkway::game {

// The map of the game's levels in chapters of ten: each level locked, open
// or won with its best stars, and the stars of all levels together. It sits
// on the map popup's root; a tap on an open level builds that level.
class LevelMap : public Component {
 public:
  const char* TypeName() const override { return "LevelMap"; }

  static constexpr int kChapterSize = 10;

  // One level's button: the face and base take the state's colours.
  struct Tile {
    Ref<Button> button;
    Ref<Graphic> face;
    Ref<Graphic> base;
    Ref<GameObject> number;
    Ref<GameObject> lock;
    std::vector<Ref<Graphic>> stars;
  };
  std::vector<Tile> tiles;  // one per level, in play order
  // One page of tiles per chapter; the last may hold fewer than ten.
  std::vector<Ref<GameObject>> chapters;
  Ref<Text> chapterTitle;
  Ref<Text> total;
  Ref<GameObject> btnPrev;
  Ref<GameObject> btnNext;
  Color wonColor = Color::Hex(0x2EC4B6);
  Color openColor = Color::Hex(0x3A86FF);
  Color lockedColor = Color::Hex(0xA0A4B0);
  Color starOff{0.2f, 0.2f, 0.25f, 0.35f};

  int chapterCount() const;
  int chapter() const { return _chapter; }

  // Shows the map on the chapter of the level in play.
  void Open();
  void Close();
  void ShowChapter(int index);
  void NextChapter() { ShowChapter(_chapter + 1); }
  void PrevChapter() { ShowChapter(_chapter - 1); }
  // Reads every level's state from the saved progress.
  void Refresh();
  void OnClickLevel(int index);

 private:
  int _chapter = 0;
};

}  // namespace inkway::game
