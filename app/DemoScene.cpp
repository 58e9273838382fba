/*
 * Builds a small showcase scene and registers a title overlay with the renderer. Art is looked up
 * by name in a sprite library filled from the asset folder. The ground and the car get shapes made
 * in code when their lookup gives nothing, while the flag and the pedestrian parts use the lookup
 * result as it is. The title is an overlay pass and not a scene object, so it is laid out from the
 * size of the render target.
 */
#include "DemoScene.h"

#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace inkway {

// The std::error_code overload makes a missing or unreadable folder count as "not a directory"
// instead of throwing. The fallback is a relative path, so it depends on the working directory.
std::filesystem::path DemoScene::DefaultAssets() {
#ifdef INKWAY_SOURCE_DIR
  const std::filesystem::path src = std::filesystem::path(INKWAY_SOURCE_DIR) / "assets";
  std::error_code ec;
  if (std::filesystem::is_directory(src, ec)) return src;
#endif
  return "assets";
}

void DemoScene::Build(Engine& engine, RenderSystem& renderer,
                      const std::filesystem::path& assetsDir) {
  SpriteLibrary lib;
  // An AssetError is logged and the build goes on with whatever the library holds; any other
  // exception leaves Build.
  try {
    lib.LoadDirectory(assetsDir / "sprites");
  } catch (const AssetError& e) {
    Log::Error(e.what());
  }
  Scene& scene = engine.scene();
  // The batch stays open until Build returns, so it spans every object created below.
  Scene::BatchScope batch(scene);

  GameObject* camGo = scene.CreateObject("Main Camera");
  camGo->SetTag("MainCamera");
  camGo->transform()->SetPosition({0, 0, -10});
  auto* cam = camGo->AddComponent<Camera>();
  cam->fieldOfView = 65;
  cam->backgroundColor = Color::Hex(0x9fd8f0);

  GameObject* ground = scene.CreateObject("Ground");
  auto* mf = ground->AddComponent<MeshFilter>();
  mf->mesh = lib.GetMesh("demo_ground");
  // This has to follow the lookup: the mesh is created only when the library has none, so loaded
  // art is never drawn over.
  if (!mf->mesh) {
    mf->mesh = std::make_shared<Mesh>();
    const std::vector<Vec2> hill = {{-4.5f, -7},   {4.5f, -7},    {4.5f, -2.2f},
                                    {2.2f, -1.4f}, {0.8f, -2.6f}, {-4.5f, -2.0f}};
    mf->mesh->AddPolygon(hill, Color::Hex(0x6b4a2f));
  }
  ground->AddComponent<MeshRenderer>();

  GameObject* stroke = scene.CreateObject("Stroke");
  auto* line = stroke->AddComponent<LineRenderer>();
  line->startWidth = line->endWidth = 0.18f;
  line->SetColors(Color::Hex(0x1d1d3a), Color::Hex(0x3a4fd8));
  line->sortingOrder = 2;
  std::vector<Vec3> pts;
  // The inclusive bound gives 41 points, with t running from 0 to 1. At i = 10, t is 0.25, so x =
  // -2.6 + 1.25 = -1.35 and y = 1.6 + 0.7 - 0.2 = 2.1; the last point is (2.4, 0.8).
  for (int i = 0; i <= 40; ++i) {
    const float t = static_cast<float>(i) / 40.0f;
    pts.push_back({-2.6f + 5.0f * t, 1.6f + 0.7f * std::sin(t * 2 * kPi) - 0.8f * t, 0});
  }
  line->SetPositions(pts);

  GameObject* car = scene.CreateObject("Car");
  car->transform()->SetPosition({-1.9f, -1.55f, 0});
  auto* sr = car->AddComponent<SpriteRenderer>();
  sr->sprite = lib.GetSprite("demo_car");
  if (!sr->sprite)
    sr->sprite =
        Sprite::Polygon("demo_car", {{-0.9f, -0.3f}, {0.9f, -0.3f}, {0.9f, 0.2f}, {-0.9f, 0.2f}},
                        Color::Hex(0xd8443a));
  sr->sortingOrder = 3;

  // The smoke is a child of the car, so it moves with it. Its local x of -1.0 lies just past the
  // left edge of the code-made body at -0.9.
  GameObject* smoke = scene.CreateObject("Smoke", car->transform());
  smoke->transform()->SetLocalPosition({-1.0f, -0.05f, 0});
  auto* fx = smoke->AddComponent<ParticleSystem>();
  fx->ApplyPreset("smoke");
  fx->sortingOrder = 1;

  GameObject* flag = scene.CreateObject("Flag");
  flag->transform()->SetPosition({3.4f, -2.2f, 0});
  auto* fr = flag->AddComponent<SpriteRenderer>();
  fr->sprite = lib.GetSprite("demo_flag");
  fr->sortingOrder = 1;

  // A pedestrian of parts, walking on the spot; tapping is not wired here.
  GameObject* ped = scene.CreateObject("Pedestrian");
  ped->transform()->SetPosition({0.2f, -2.18f, 0});
  // Creates one sprite child and returns its transform, so that a part can serve as the parent of
  // others. The offset is relative to that parent.
  auto part = [&](const char* name, const char* sprite, Transform* parent, Vec3 at, int order) {
    GameObject* go = scene.CreateObject(name, parent);
    go->transform()->SetLocalPosition(at);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = lib.GetSprite(sprite);
    r->sortingOrder = order;
    return go->transform();
  };
  part("legR", "ped_limb", ped->transform(), {0, 0, 0}, 4);
  // Head and arms hang from the body and follow its motion, while the legs hang from the
  // pedestrian itself. The sorting orders place one leg and one arm on each side of the torso's 5.
  Transform* body = part("body", "ped_torso", ped->transform(), {0, 0, 0}, 5);
  part("legL", "ped_limb", ped->transform(), {0, 0, 0}, 6);
  part("head", "ped_head", body, {0, 0, 0}, 6);
  part("armR", "ped_arm", body, {0, 0.4f, 0}, 4);
  part("armL", "ped_arm", body, {0, 0.4f, 0}, 7);
  ped->AddComponent<Animator>()->controller = lib.GetAnimator("pedestrian");

  // The lambda captures nothing, so it may run long after Build has returned. Sizes are worked out
  // at each draw: a height of 1920 gives a title size of 115.2 and a subtitle size of 48.
  renderer.AddOverlayPass([](IRenderBackend& g) {
    const float w = static_cast<float>(g.width()), h = static_cast<float>(g.height());
    TextStyle title;
    title.size = h * 0.06f;
    title.color = Color::Hex(0x1d1d3a);
    g.DrawText("Inkway", {0, h * 0.86f, w, h * 0.1f}, title);
    TextStyle sub = title;
    sub.size = h * 0.025f;
    sub.style = FontStyle::Regular;
    g.DrawText("draw one line", {0, h * 0.82f, w, h * 0.05f}, sub);
  });
}

}  // namespace inkway
