#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace inkway {

// Where text sits in its rectangle.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// A label drawn with the render layer's TrueType text. Not a raycast
// target by default, so a label on a button lets the press through to it.
class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  const char* TypeName() const override { return "Text"; }

  std::string text;
  // Font file; empty means the game's font (FontLocator).
  std::string font;
  // Height in canvas units.
  int fontSize = 48;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  // Lines wider than the rectangle break at spaces.
  bool wrap = false;
  // Drawn behind the letters when above zero, in canvas units.
  float outlineWidth = 0;
  Color outlineColor{0, 0, 0, 1};

  void SetText(std::string s) { text = std::move(s); }
};

}  // namespace inkway
