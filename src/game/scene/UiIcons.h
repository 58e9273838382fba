/*
 * Declares builders that return one icon each; most take their colours from the caller, while Coin
 * and Hand use fixed ones.
 */
#pragma once
#include "engine/core/Math.h"
#include "game/ui/ShapeSprite.h"

namespace inkway::game::icons {

// The game's icons, drawn as shapes in a square box.
UiSprite Coin();
// `hole` is painted over the body, so pass the colour of the surface behind.
UiSprite Gear(Color body, Color hole);
UiSprite Reset(Color c);
UiSprite Skip(Color c);
UiSprite Cart(Color c);
UiSprite Star(Color c);
UiSprite StarOutline(Color fill, Color rim);
UiSprite Lock(Color body, Color shackle);
UiSprite Speaker(Color c, bool on);
UiSprite Vibration(Color c, bool on);
UiSprite Video(Color c, Color play);
UiSprite Info(Color c);
UiSprite Close(Color c);
UiSprite WifiOff(Color c, Color slash);
UiSprite Hand();
UiSprite Check(Color c);
UiSprite Grid(Color c);
UiSprite Bulb(Color glass, Color base);

}  // namespace inkway::game::icons
