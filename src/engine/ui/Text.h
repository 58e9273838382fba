#pragma once
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace inkway {

class IRenderBackend;

// Where text sits in its rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// A label drawn with the render backend's TrueType text, in the game's font
// (the font setting, else DejaVu Sans Bold; the backend finds it). Not a
// raycast target by default, so a label on a button lets the press through.
class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  const char* TypeName() const override { return "Text"; }

  std::string text;
  // Letter height in canvas units.
  int fontSize = 48;
  bool bold = true;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  // Lines wider than the rectangle break at spaces.
  bool wrap = false;
  // A rim of this many canvas units around the letters when above zero.
  float outlineWidth = 0;
  Color outlineColor{0, 0, 0, 1};

  void SetText(std::string s) { text = std::move(s); }

  // The lines as drawn: explicit line breaks, then word wrapping when asked.
  std::vector<std::string> Lines(IRenderBackend& backend, float maxWidthPx, float sizePx) const;
  void OnDraw(const UIDrawContext& ctx) const override;
  std::optional<uint64_t> BakeKey(const UIDrawContext& ctx) const override;
};

}  // namespace inkway
