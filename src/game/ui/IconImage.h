#pragma once
#include "engine/ui/Graphic.h"
#include "game/ui/ShapeSprite.h"

namespace inkway::game {

// A UI image whose picture is a ShapeSprite. Not a raycast target unless
// asked, so an icon on a button lets the press through.
class IconImage : public Graphic {
 public:
  IconImage() { raycastTarget = false; }
  const char* TypeName() const override { return "IconImage"; }

  UiSprite sprite;

  void OnDraw(const UIDrawContext& ctx) const override;
  std::optional<uint64_t> BakeKey(const UIDrawContext& ctx) const override;
};

}  // namespace inkway::game
