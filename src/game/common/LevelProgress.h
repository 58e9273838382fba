#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace inkway::game {

// What the player has made of each level, as the saved progress keeps it
// and the level map shows it. Levels are counted by index from 0; "level"
// is the furthest one reached, and a level's best stars live under
// "stars" followed by its number (index + 1).
class LevelProgress {
 public:
  static constexpr int kMaxStars = 3;
  // Two stars while the stroke is shorter than 8/5 (1.6) times par.
  static constexpr long kTwoStarNumerator = 8;
  static constexpr long kTwoStarDenominator = 5;

  static std::string StarsKey(int index);
  // 0 for a level never won.
  static int BestStars(int index);
  // Keeps the better of the saved best and `stars`; returns the best.
  static int SaveStars(int index, int stars);
  static int FurthestLevel();
  static bool IsWon(int index);
  // The first level, every level up to the furthest reached, and the one
  // after a won level (a win is saved before the player moves on).
  static bool IsUnlocked(int index);
  static int TotalStars(int levelCount);

  // One to three stars for a stroke `ink` metres long against `par`.
  static int StarsFor(float ink, float par);
  static float Length(const std::vector<Vec2>& points);
};

}  // namespace inkway::game
