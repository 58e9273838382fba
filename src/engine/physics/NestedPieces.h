#pragma once
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace inkway {

// A piece of a thick line: a disc of `radius` at `a`, or (when `box`) the
// rectangle along a -> b reaching `radius` to either side, rounded by `skin`.
struct LinePiece {
  Vec2 a{}, b{};
  float radius = 0;
  float skin = 0;
  bool box = false;
};

// Which pieces lie wholly inside another piece that is kept (sticking out by
// at most `slack`). Of two equal pieces the first is kept. A spatial grid
// keeps the search near-linear in the number of pieces.
std::vector<bool> FindNestedPieces(std::span<const LinePiece> pieces, float slack);

}  // namespace inkway
