#pragma once
#include "engine/core/Math.h"

namespace inkway {

class IRenderBackend;
class LocalAdsSdk;
struct RectF;

// Draws what the local advertising SDK has on screen (the banner strip, a
// full-screen card with its countdown and close button) over the game, and
// takes the taps that land on it, as a real SDK's own views would.
class AdOverlay {
 public:
  explicit AdOverlay(LocalAdsSdk& ads) : ads_(ads) {}
  void Draw(IRenderBackend& g);
  // A pointer press at `screen` (pixels, bottom-left origin). True when the
  // advert took it, so the game must not see it.
  bool Press(Vec2 screen, int width, int height);
  // While a full-screen card is up, the game sees no pointer at all.
  bool BlocksInput() const;

  static RectF CloseButton(int width, int height);

 private:
  LocalAdsSdk& ads_;
};

}  // namespace inkway
