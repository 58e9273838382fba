#pragma once
#include <cstdint>

namespace inkway::game {

// The one random engine of the game. Seeded from the system at start; a test
// or a script fixes the seed to make a run repeatable.
class GameRandom {
 public:
  static void Seed(uint64_t seed);
  // Uniform over [min, max); max must be greater than min.
  static int Range(int min, int max);
  // Uniform over [min, max].
  static float Range(float min, float max);
};

}  // namespace inkway::game
