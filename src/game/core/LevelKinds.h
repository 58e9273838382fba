#pragma once
#include <optional>
#include <span>

#include "game/core/LevelData.h"
#include "game/obstacles/Obstacles.h"

namespace inkway::game {

// The level file names its objects for designers ("pedestrian", "cannon",
// "nodraw") and the obstacle component keeps the kinds the game was written
// with (`People`, `Canon`, `CantDraw`). Both namings are fixed; this table is
// the one place where they meet.
struct LevelKindRow {
  LevelObjectKind kind;
  const char* fileName;
  // The kind of the Obstacles component the object carries; none for plain
  // physics pieces and areas. A button starts as BtnThorns and takes the
  // `button` kind of its target's row once the target exists.
  std::optional<Obstacles::Type> obstacle;
  // What a button that sets this object off becomes; none when no button may.
  std::optional<Obstacles::Type> button;
};

std::span<const LevelKindRow> LevelKinds();
const LevelKindRow& LevelKind(LevelObjectKind kind);

}  // namespace inkway::game
