#pragma once
#include <vector>

#include "game/common/GameServices.h"
#include "game/core/LevelData.h"
#include "game/scene/GameConfig.h"

namespace inkway {
class Scene;
class GameObject;
class Camera;
}  // namespace inkway

namespace inkway::game {

class GameController;
class LevelManager;
class DrawController;
class PointCheck;
class StrokeGhost;
class AnalyticsController;
class AdManager;

// What GameScene::Build made, for the screens, the app and tests to wire to.
struct GameSceneObjects {
  Camera* camera = nullptr;
  GameController* game = nullptr;
  LevelManager* levels = nullptr;  // its transform is the level container
  DrawController* draw = nullptr;
  PointCheck* tip = nullptr;
  StrokeGhost* ghost = nullptr;
  AnalyticsController* analytics = nullptr;
  AdManager* ads = nullptr;
  GameObject* carRed = nullptr;
  GameObject* carBlue = nullptr;
};

// Builds the game world and sets every field and reference of it: camera,
// managers, the two player cars, the tip and the stroke, the level container with one
// template per level file, every value taken from the configuration.
class GameScene {
 public:
  // Runs inside one batch: no creation hook runs before every field is set.
  // The services are the ones the app wires into the session's registry; the
  // scene gives the game controller its clock from them.
  static GameSceneObjects Build(Scene& scene, const GameConfig& config,
                                const std::vector<LevelData>& levels, const GameServices& services);
  // The configuration of assets/config and the levels of assets/levels
  // under `assets`; throws ConfigError or LevelFileError.
  static GameConfig LoadConfig(const std::filesystem::path& assets);
  static std::vector<LevelData> LoadLevels(const std::filesystem::path& assets);
};

}  // namespace inkway::game
