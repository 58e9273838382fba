#include "game/core/LevelData.h"

#include <cmath>

#include "game/common/LevelProgress.h"

namespace inkway::game {

const LevelObject* LevelData::FindById(const std::string& id) const {
  if (id.empty()) return nullptr;
  for (auto& o : objects)
    if (o.id == id) return &o;
  return nullptr;
}

float LevelData::Par() const {
  if (par) return *par;
  // Par is shown in tenths of a metre; the solution's length is rounded up
  // to them, so replaying the solution is a three-star stroke.
  const float length = LevelProgress::Length(solution.points);
  return std::ceil(length * 10 - 1e-3f) / 10;
}

}  // namespace inkway::game
