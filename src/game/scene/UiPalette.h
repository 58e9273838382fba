/*
 * Holds the shared colours as inline constants, so every source file that includes them uses the
 * same objects. Hex values are written red, green, blue.
 */
#pragma once
#include "engine/core/Math.h"

namespace inkway::game::palette {

// One warm, toy-box palette for every panel, button and icon.
inline const Color kCream = Color::Hex(0xFFF6E5);
inline const Color kCreamDark = Color::Hex(0xF3DFC1);
inline const Color kInk = Color::Hex(0x3D2C4E);
inline const Color kInkSoft = Color::Hex(0x7A6A8A);
inline const Color kWhite{1, 1, 1, 1};
// The Dark colours are picked by hand; raised buttons instead darken their face colour in code.
inline const Color kGreen = Color::Hex(0x4CC35A);
inline const Color kGreenDark = Color::Hex(0x2E8F3C);
inline const Color kBlue = Color::Hex(0x3A86FF);
inline const Color kBlueDark = Color::Hex(0x2259B8);
inline const Color kSky = Color::Hex(0x8ED1FC);
inline const Color kOrange = Color::Hex(0xFF9F1C);
inline const Color kOrangeDark = Color::Hex(0xD97706);
inline const Color kRed = Color::Hex(0xFF5A5F);
inline const Color kRedDark = Color::Hex(0xC23B40);
inline const Color kGold = Color::Hex(0xFFC83D);
inline const Color kGoldDark = Color::Hex(0xE89F00);
inline const Color kGoldLight = Color::Hex(0xFFE58A);
inline const Color kPurple = Color::Hex(0x8F5BD7);
inline const Color kGrey = Color::Hex(0xB9B3C2);
// Written as channels because it needs an alpha. kit::Dim spells out the same four numbers, so
// change both together.
inline const Color kDim{0.08f, 0.05f, 0.15f, 0.62f};

}  // namespace inkway::game::palette
