#pragma once
#include <cstdint>
#include <vector>

#include "game/core/LevelData.h"
#include "levels/LevelRun.h"

namespace inkway::levels {

// The play area a stroke can reach: between the side walls, above the lava
// and below the level label.
struct PlayArea {
  float left = -3.6f, right = 3.6f, bottom = -5.0f, top = 4.5f;
};

// Strokes a player can drop without thinking about the level: full-width
// horizontals every 0.1 m, verticals every 0.25 m, the two diagonals, a dot,
// a tap and a scribble over the whole screen. None may win a level past the
// first three.
std::vector<Stroke> CheapStrokes(const PlayArea& area = {});

// `count` plausible strokes for `level`, drawn from `seed` alone: lines,
// arcs and ramps between points near the cars, the edges of the gaps and the
// finishes, as a player who has looked at the level might try them. The
// share of them that wins is the level's difficulty figure.
std::vector<Stroke> SampleStrokes(const game::LevelData& level, int count, uint64_t seed);

}  // namespace inkway::levels
