#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "game/core/GameController.h"
#include "game/core/Level.h"
#include "game/core/LevelFile.h"
#include "game/core/LevelManager.h"
#include "game/drawing/DrawController.h"
#include "game/scene/HeadlessWorld.h"
#include "game/ui/UIController.h"

namespace inkway::test {

using game::LevelData;
using game::LevelFile;

// The shared headless game world on the assets of this tree.
class GameWorld : public game::HeadlessWorld {
 public:
  explicit GameWorld(std::vector<LevelData> levels = {})
      : HeadlessWorld(INKWAY_SOURCE_DIR "/assets", std::move(levels)) {}
};

// A level written inline; `body` is the JSON of the level file.
inline LevelData LevelFromJson(const std::string& body, const std::string& name = "test.json") {
  return LevelFile::Parse(body, name);
}

// The shipped levels.
inline std::vector<LevelData> ShippedLevels() {
  return LevelFile::LoadFolder(INKWAY_SOURCE_DIR "/assets/levels");
}

}  // namespace inkway::test
