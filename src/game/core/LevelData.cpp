#include "game/core/LevelData.h"

#include <array>
#include <utility>

namespace inkway::game {

namespace {
constexpr std::array<std::pair<LevelObjectKind, const char*>, 12> kKindNames{{
    {LevelObjectKind::Ground, "ground"},
    {LevelObjectKind::Block, "block"},
    {LevelObjectKind::Start, "start"},
    {LevelObjectKind::Finish, "finish"},
    {LevelObjectKind::Thorns, "thorns"},
    {LevelObjectKind::Spring, "spring"},
    {LevelObjectKind::Cannon, "cannon"},
    {LevelObjectKind::Button, "button"},
    {LevelObjectKind::Pedestrian, "pedestrian"},
    {LevelObjectKind::Explosion, "explosion"},
    {LevelObjectKind::Enemy, "enemy"},
    {LevelObjectKind::NoDraw, "nodraw"},
}};
}  // namespace

const char* KindName(LevelObjectKind kind) {
  for (auto& [k, n] : kKindNames)
    if (k == kind) return n;
  return "?";
}

std::optional<LevelObjectKind> KindFromName(const std::string& name) {
  for (auto& [k, n] : kKindNames)
    if (name == n) return k;
  return std::nullopt;
}

const LevelObject* LevelData::FindById(const std::string& id) const {
  if (id.empty()) return nullptr;
  for (auto& o : objects)
    if (o.id == id) return &o;
  return nullptr;
}

}  // namespace inkway::game
