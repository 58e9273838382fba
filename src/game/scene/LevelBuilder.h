#pragma once
#include <memory>

#include "engine/scene/Template.h"
#include "game/core/LevelData.h"
#include "game/scene/GameConfig.h"

namespace inkway::game {

// Turns a level file into the template the level manager instantiates: a
// root with the Level component, the start points, and every object with
// its colliders, body, layer, tag, look and connections.
class LevelBuilder {
 public:
  // The template holds the configuration it builds from, so it can be
  // instantiated for as long as the level manager keeps it.
  static ObjectTemplate Template(const LevelData& level, std::shared_ptr<const GameConfig> config);
  static GameObject* Build(Scene& scene, Transform* parent, const LevelData& level,
                           const GameConfig& config);
};

}  // namespace inkway::game
