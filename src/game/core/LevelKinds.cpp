/*
 * Translates between level object kinds, their names in files and the obstacle types they carry.
 * Every lookup is a linear search of one constant table.
 */
#include "game/core/LevelKinds.h"

#include <array>

namespace inkway::game {

namespace {
using Type = Obstacles::Type;
using Kind = LevelObjectKind;
constexpr auto none = std::nullopt;

// The array size must match the number of rows: a row left unfilled would have a null fileName,
// which KindFromName would compare with.
const std::array<LevelKindRow, 12> kRows{{
    {Kind::Ground, "ground", none, none},
    {Kind::Block, "block", none, none},
    {Kind::Start, "start", Type::Start, none},
    {Kind::Finish, "finish", Type::Finish, none},
    {Kind::Thorns, "thorns", Type::Thorns, Type::BtnThorns},
    {Kind::Spring, "spring", Type::Spring, Type::BtnSpring},
    {Kind::Cannon, "cannon", Type::Canon, Type::BtnCanon},
    {Kind::Button, "button", Type::BtnThorns, none},
    {Kind::Pedestrian, "pedestrian", Type::People, none},
    {Kind::Explosion, "explosion", none, none},
    {Kind::Enemy, "enemy", Type::Enemy, none},
    {Kind::NoDraw, "nodraw", Type::CantDraw, none},
}};

// Has static lifetime because LevelKind returns a reference to it.
constexpr LevelKindRow kUnknown{Kind::Ground, "?", none, none};
}  // namespace

std::span<const LevelKindRow> LevelKinds() {
  return kRows;
}

const LevelKindRow& LevelKind(LevelObjectKind kind) {
  for (const LevelKindRow& row : kRows)
    if (row.kind == kind) return row;
  return kUnknown;
}

const char* KindName(LevelObjectKind kind) {
  return LevelKind(kind).fileName;
}

// The match is exact and case-sensitive; an empty result lets the level reader report the name.
std::optional<LevelObjectKind> KindFromName(const std::string& name) {
  for (const LevelKindRow& row : kRows)
    if (name == row.fileName) return row.kind;
  return std::nullopt;
}

}  // namespace inkway::game
