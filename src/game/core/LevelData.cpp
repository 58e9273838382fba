#include "game/core/LevelData.h"

namespace inkway::game {

const LevelObject* LevelData::FindById(const std::string& id) const {
  if (id.empty()) return nullptr;
  for (auto& o : objects)
    if (o.id == id) return &o;
  return nullptr;
}

}  // namespace inkway::game
