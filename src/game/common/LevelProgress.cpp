#include "game/common/LevelProgress.h"

#include <algorithm>
#include <cmath>

#include "engine/prefs/Prefs.h"

namespace inkway::game {

std::string LevelProgress::StarsKey(int index) {
  return "stars" + std::to_string(index + 1);
}

int LevelProgress::BestStars(int index) {
  if (index < 0) return 0;
  return std::clamp(Prefs::GetInt(StarsKey(index), 0), 0, kMaxStars);
}

int LevelProgress::SaveStars(int index, int stars) {
  const int best = std::max(BestStars(index), std::clamp(stars, 0, kMaxStars));
  if (best != Prefs::GetInt(StarsKey(index), 0)) Prefs::SetInt(StarsKey(index), best);
  return best;
}

int LevelProgress::FurthestLevel() {
  return std::max(0, Prefs::GetInt("level", 0));
}

bool LevelProgress::IsWon(int index) {
  return BestStars(index) > 0;
}

bool LevelProgress::IsUnlocked(int index) {
  if (index < 0) return false;
  return index <= FurthestLevel() || IsWon(index - 1);
}

int LevelProgress::TotalStars(int levelCount) {
  int total = 0;
  for (int i = 0; i < levelCount; ++i) total += BestStars(i);
  return total;
}

int LevelProgress::StarsFor(float ink, float par) {
  // A level without a usable par cannot tell strokes apart; it pays in full.
  if (!(par > 0)) return kMaxStars;
  // Judged on the tenths of a metre the win panel shows, so the stars never
  // contradict the figures beside them, and the few centimetres a traced
  // stroke overshoots its finger do not cost the recorded solution a star.
  const long inkDm = std::lround(std::max(0.f, ink) * 10);
  const long parDm = std::lround(par * 10);
  if (inkDm <= parDm) return 3;
  if (inkDm * kTwoStarDenominator < parDm * kTwoStarNumerator) return 2;
  return 1;
}

float LevelProgress::Length(const std::vector<Vec2>& points) {
  float total = 0;
  for (size_t i = 1; i < points.size(); ++i) total += (points[i] - points[i - 1]).Length();
  return total;
}

}  // namespace inkway::game
