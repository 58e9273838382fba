/*
 * Draws integers and floats from one shared engine, built on first use, so Seed fixes the sequence
 * of all later draws.
 */
#include "game/common/GameRandom.h"

#include <random>
#include <string>

#include "game/common/UsageError.h"

namespace inkway::game {

namespace {
std::mt19937_64& Engine() {
  static std::mt19937_64 engine{std::random_device{}()};
  return engine;
}
}  // namespace

void GameRandom::Seed(uint64_t seed) {
  Engine().seed(seed);
}

int GameRandom::Range(int min, int max) {
  if (max <= min)
    throw UsageError("GameRandom::Range: empty range [" + std::to_string(min) + ", " +
                     std::to_string(max) + ")");
  // The integer distribution includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
  return std::uniform_int_distribution<int>(min, max - 1)(Engine());
}

float GameRandom::Range(float min, float max) {
  if (max < min) throw UsageError("GameRandom::Range: max below min");
  if (max == min) return min;
  // The real distribution leaves out its upper end, so for max 1 the bound is the next float above
  // 1.
  return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1))(Engine());
}

}  // namespace inkway::game
