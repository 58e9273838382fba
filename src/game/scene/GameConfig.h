#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace inkway {
class SkeletonData;
struct AnimatorController;
}  // namespace inkway

namespace inkway::game {

// One car look: the body outline (which also shapes the body's collider),
// the details drawn over it, and where those details sit in the car.
struct CarSkinConfig {
  std::string name;
  Color bodyColor;
  std::vector<Vec2> outline;
  struct Detail {
    std::vector<Vec2> polygon;
    Color color;
  };
  std::vector<Detail> details;
  Vec2 meshOffset{};
};

struct CarConfig {
  float bodyDensity = 2;
  float bodyFriction = 0.4f;
  // Damps the body's turning, so a climb does not tip the car over.
  float angularDrag = 0.2f;
  float wheelRadius = 0.17f;
  float wheelDensity = 1.5f;
  float wheelFriction = 1;
  Vec2 frontWheel{0.32f, -0.2f};
  Vec2 backWheel{-0.32f, -0.2f};
  float suspensionFrequency = 6;
  float suspensionDamping = 0.8f;
  // How far above its start point the car body waits.
  float rideHeight = 0.45f;
  // Where the body's centre of mass sits in its own frame; low and a little
  // forward keeps the nose down when the wheels bite. Absent: the centroid.
  std::optional<Vec2> centerOfMass;
  // Seconds over which the motors' torque grows to full after the start,
  // so a standing car rolls off instead of rearing.
  float torqueRampSeconds = 0;
};

struct LineConfig {
  float width = 0.12f;
  float pointsMinDistance = 0.1f;
  Color colorStart{0.15f, 0.15f, 0.2f, 1};
  Color colorEnd{0.15f, 0.15f, 0.2f, 1};
  float density = 1;
  float friction = 0.8f;
  float gravityScale = 1;
  float angularDrag = 0.5f;
};

struct TipConfig {
  float radius = 0.1f;
  float density = 1;
};

struct CameraConfig {
  float fieldOfView = 65;
  float z = -10;
  float y = 0;
};

// The tuning of the game, read from assets/config so that it never needs
// a rebuild: rewards, cars, the stroke, the tip, the camera, the step.
struct GameConfig {
  int coinReward = 20;
  int coinWatchAds = 50;
  int hintPrice = 100;
  float speedCar = 600;  // degrees per second
  float torqueCar = 6;
  float fixedDeltaTime = 0.02f;
  CarConfig car;
  LineConfig line;
  TipConfig tip;
  CameraConfig camera;
  std::vector<CarSkinConfig> skins;
  // The short texts the game shows to explain itself (messages.json), by
  // group and key: "reset" gives why a level reset, "pen" why a stroke did
  // not start.
  std::map<std::string, std::map<std::string, std::string>> messages;
  std::filesystem::path levelsFolder;
  // The animated obstacles' art: the spring and its plate, the button, the
  // pedestrian and the states its animator moves through.
  std::shared_ptr<const SkeletonData> springSkeleton;
  std::shared_ptr<const SkeletonData> buttonSkeleton;
  std::shared_ptr<const SkeletonData> pedestrianSkeleton;
  std::shared_ptr<const AnimatorController> pedestrianAnimator;

  // game.json and skins.json of the folder, and the obstacles' animations
  // from `animFolder` when given; throws ConfigError (or AnimationDataError)
  // naming the file and the place. Levels are read separately (LevelFile).
  static GameConfig Load(const std::filesystem::path& configFolder,
                         const std::filesystem::path& animFolder = {});
  static constexpr int kSkinCount = 10;
};

}  // namespace inkway::game
