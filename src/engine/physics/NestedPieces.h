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

// Which pieces add nothing to the shape: those wholly inside another kept
// piece (sticking out by at most `slack`; of two equal pieces the first is
// kept), and those wholly covered by the kept pieces around them, as the
// inside of a line that crosses itself again and again is. A spatial grid
// keeps the search near-linear in the number of pieces.
std::vector<bool> FindNestedPieces(std::span<const LinePiece> pieces, float slack);

}  // namespace inkway
