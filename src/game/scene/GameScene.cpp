/*
 * Builds the whole game scene in code and hands back its main parts. LoadConfig and LoadLevels
 * read the assets, and Build turns them into the camera, the game controller, the player cars, the
 * level templates, the pen tip, the stroke and its ghosts. References are filled in along the way,
 * so order counts: the camera comes before the two controllers that use it, and the tip before the
 * stroke's controller.
 */
#include "game/scene/GameScene.h"

#include <cmath>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Gradient.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/common/Layers.h"
#include "game/core/GameController.h"
#include "game/core/LevelFile.h"
#include "game/core/LevelManager.h"
#include "game/core/StuckCarWatch.h"
#include "game/drawing/DrawController.h"
#include "game/drawing/PenLimit.h"
#include "game/drawing/PointCheck.h"
#include "game/drawing/StrokeGhost.h"
#include "game/scene/CarBuilder.h"
#include "game/scene/LevelBuilder.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsController.h"
#include "game/ui/CameraController.h"

namespace inkway::game {

// Expects "config", "anim" and "levels" under the assets folder. It passes the animation folder
// too, so the obstacles' art is loaded as well and a fault in it fails the load.
GameConfig GameScene::LoadConfig(const std::filesystem::path& assets) {
  GameConfig c = GameConfig::Load(assets / "config", assets / "anim");
  c.levelsFolder = assets / "levels";
  return c;
}

// Reads the same folder that LoadConfig stores in levelsFolder; change the two together.
std::vector<LevelData> GameScene::LoadLevels(const std::filesystem::path& assets) {
  return LevelFile::LoadFolder(assets / "levels");
}

GameSceneObjects GameScene::Build(Scene& scene, const GameConfig& config,
                                  const std::vector<LevelData>& levels,
                                  const GameServices& services) {
  GameSceneObjects out;
  Scene::BatchScope batch(scene);
  // A static setting rather than one of this scene, made before any object is created.
  Time::SetFixedDeltaTime(config.fixedDeltaTime);

  GameObject* cameraObj = scene.CreateObject("Main Camera");
  cameraObj->SetTag("MainCamera");
  cameraObj->transform()->SetPosition({0, config.camera.y, config.camera.z});
  out.camera = cameraObj->AddComponent<Camera>();
  out.camera->fieldOfView = config.camera.fieldOfView;
  out.camera->backgroundColor = Color::Hex(0xBDE0FE);
  auto* fit = cameraObj->AddComponent<CameraController>();
  // Takes the same field of view as the camera above, so both start from one value.
  fit->SizeSample = config.camera.fieldOfView;
  fit->cam = out.camera;

  GameObject* gameObj = scene.CreateObject("GameController");
  out.game = gameObj->AddComponent<GameController>();
  out.game->SetCoinReward(config.coinReward);
  out.game->SetCoinWatchAds(config.coinWatchAds);
  out.game->hintPrice = config.hintPrice;
  out.game->SetSpeedCar(config.speedCar);
  out.game->SetTorqueCar(config.torqueCar);
  out.game->clock = services.clock;
  out.game->mainCamera = out.camera;
  // The three lists run in parallel: index i means the same skin in each, so they must be filled
  // together.
  for (const CarSkinConfig& skin : config.skins) {
    out.game->lstImgCar.push_back(CarBuilder::SkinSprite(skin));
    out.game->lstMeshCar.push_back(CarBuilder::SkinMesh(skin));
    out.game->lstPosMesh.push_back(skin.meshOffset);
  }
  // These must match the tags the cars carry; the first two are the ones given to CarBuilder just
  // below.
  out.game->lstTriggerBullet = {"car_red", "car_blue", "car_enemy"};

  // The player cars wait outside any level until the first build places them.
  out.carRed = CarBuilder::Build(scene, nullptr, "carRed", "car_red", Color::Hex(0xE63946), config);
  out.carBlue =
      CarBuilder::Build(scene, nullptr, "carBlue", "car_blue", Color::Hex(0x1D4ED8), config);
  out.carRed->SetActive(false);
  out.carBlue->SetActive(false);
  out.game->curCarRed = out.carRed;
  out.game->curCarBlue = out.carBlue;

  GameObject* levelsObj = scene.CreateObject("Levels");
  out.levels = levelsObj->AddComponent<LevelManager>();
  levelsObj->AddComponent<StuckCarWatch>();
  // One read-only copy serves the level templates together, and it frees them from the lifetime of
  // the caller's `config`.
  auto shared = std::make_shared<const GameConfig>(config);
  // Templates keep the order of `levels`, so a position in lstLevel is the level's index.
  for (const LevelData& level : levels)
    out.levels->lstLevel.push_back(LevelBuilder::Template(level, shared));

  // The tip chases the finger as a real body, so walls stop it; it shares
  // the stroke's layer, which never touches itself.
  GameObject* tipObj = scene.CreateObject("Tip");
  tipObj->SetLayer(Layers::Tip);
  auto* tipBody = tipObj->AddComponent<Rigidbody2D>();
  // With gravity, rotation and drag off, the tip does not fall, spin or slow down by itself while
  // it follows the finger.
  tipBody->SetGravityScale(0);
  tipBody->SetFreezeRotation(true);
  tipBody->SetDrag(0);
  auto* tipShape = tipObj->AddComponent<CircleCollider2D>();
  tipShape->SetRadius(config.tip.radius);
  tipShape->SetDensity(config.tip.density);
  // Without friction the tip slides along a wall instead of catching on it.
  tipShape->SetFriction(0);
  out.tip = tipObj->AddComponent<PointCheck>();
  // The pen's point: white, so a red tint shows through; the pen limit
  // colours it ink while it draws and red while something holds it back.
  std::vector<Vec2> disc;
  for (int i = 0; i < 20; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 20;
    // The disc is a little wider than the stroke: at the default width of 0.12 its radius is
    // 0.0744 against the stroke's half width of 0.06. The collider's radius is a separate setting.
    disc.push_back(
        {config.line.width * 0.62f * std::cos(a), config.line.width * 0.62f * std::sin(a)});
  }
  auto* dot = tipObj->AddComponent<SpriteRenderer>();
  dot->sprite = Sprite::Polygon("pen", disc, Color{1, 1, 1, 1});
  dot->sortingOrder = 16;
  // Only the drawing is switched off, so the tip's body and collider stay in use while the dot is
  // hidden.
  dot->SetEnabled(false);
  auto* limit = tipObj->AddComponent<PenLimit>();
  limit->dot = dot;
  // The end colour, since the pen sits at the growing end of the stroke.
  limit->ink = config.line.colorEnd;

  GameObject* strokeObj = scene.CreateObject("Stroke");
  strokeObj->SetLayer(Layers::Stroke);
  auto* strokeBody = strokeObj->AddComponent<Rigidbody2D>();
  strokeBody->SetGravityScale(config.line.gravityScale);
  strokeBody->SetAngularDrag(config.line.angularDrag);
  auto* line = strokeObj->AddComponent<LineRenderer>();
  // Sits just below the pen dot at 16 and above the ghosts at 13 and 12; the car parts start
  // higher, at 19.
  line->sortingOrder = 15;
  auto* edge = strokeObj->AddComponent<EdgeCollider2D>();
  edge->SetDensity(config.line.density);
  edge->SetFriction(config.line.friction);
  out.draw = strokeObj->AddComponent<DrawController>();
  // The controller works through its siblings on this object, so the body, line and collider are
  // added before it.
  out.draw->SetBody(strokeBody);
  out.draw->SetLineView(line);
  out.draw->SetEdgeShape(edge);
  out.draw->SetCamera(out.camera);
  out.draw->pointCheck = out.tip;
  out.draw->lineWidth = config.line.width;
  out.draw->linePointsMinDistance = config.line.pointsMinDistance;
  out.draw->lineColor = Gradient(config.line.colorStart, config.line.colorEnd);

  // The ghosts lie under the stroke, dashed and faint, so they never pass for it.
  GameObject* ghostObj = scene.CreateObject("StrokeGhost");
  auto* ghost = ghostObj->AddComponent<StrokeGhost>();
  // Sizes follow the stroke's width: at the default 0.12 a ghost is 0.072 wide, with dashes of
  // 0.108 and gaps of 0.084. Each starts inactive, so nothing shows until its object is switched
  // on.
  auto ghostLine = [&](const char* name, Color c, int order) {
    GameObject* go = scene.CreateObject(name, ghostObj->transform());
    auto* l = go->AddComponent<LineRenderer>();
    l->startWidth = l->endWidth = config.line.width * 0.6f;
    l->SetColors(c, c);
    l->dashLength = config.line.width * 0.9f;
    l->gapLength = config.line.width * 0.7f;
    l->sortingOrder = order;
    go->SetActive(false);
    return l;
  };
  // The hint has the higher order, so it stays visible where it crosses the last attempt.
  ghost->hintLine = ghostLine("hintGhost", Color{1, 1, 1, 0.6f}, 13);
  ghost->lastAttemptLine = ghostLine("lastAttemptGhost", Color{0.1f, 0.08f, 0.2f, 0.3f}, 12);
  out.ghost = ghost;

  // Analytics and ads get no settings here; they are only created and returned, which leaves
  // further setup to the caller.
  GameObject* analyticsObj = scene.CreateObject("AnalyticsController");
  out.analytics = analyticsObj->AddComponent<AnalyticsController>();

  GameObject* adsObj = scene.CreateObject("AdManager");
  out.ads = adsObj->AddComponent<AdManager>();
  return out;
}

}  // namespace inkway::game
