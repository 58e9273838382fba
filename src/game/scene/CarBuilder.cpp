/*
 * Assembles a car as a tree of objects and wires up its controller. Build makes the root and the
 * body, Wheel hangs two wheel bodies under that body, and Joint ties each of them back to it. The
 * controller is added near the end because it takes references to the parts made before it.
 * SkinSprite and SkinMesh make a skin's art on their own, so the same art can be made without
 * building a car.
 */
#include "game/scene/CarBuilder.h"

#include <cmath>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "game/common/Layers.h"
#include "game/scene/ColourMark.h"
#include "game/vehicles/CarController.h"

namespace inkway::game {

namespace {

// Points run counter-clockwise from (r, 0), 18 degrees apart with the default 20 segments. The
// first point is not repeated at the end.
std::vector<Vec2> Circle(float r, int segments = 20) {
  std::vector<Vec2> out;
  for (int i = 0; i < segments; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    out.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return out;
}

// Shapes are listed from back to front: tyre, hub, spoke. The spoke's far corners lie about 0.49 r
// from the centre, just inside the hub's 0.5 r.
SpritePtr WheelSprite(float r) {
  auto s = std::make_shared<Sprite>();
  s->name = "wheel";
  s->shapes.push_back({Circle(r), Color::Hex(0x2B2B2B), {}});
  s->shapes.push_back({Circle(r * 0.5f), Color::Hex(0xC9CED6), {}});
  // A spoke, so the turning shows.
  s->shapes.push_back(
      {{{-r * 0.1f, 0}, {r * 0.1f, 0}, {r * 0.1f, r * 0.48f}, {-r * 0.1f, r * 0.48f}},
       Color::Hex(0x5A5F66),
       {}});
  s->outlines.push_back(Circle(r));
  s->Finish();
  return s;
}

// `at` is in the body's frame. Build passes the same point to Joint as the anchor, and the two
// must agree or the joint would start out of place and drag the wheel.
GameObject* Wheel(Scene& scene, Transform* body, const char* name, Vec2 at, const std::string& tag,
                  const GameConfig& config) {
  GameObject* w = scene.CreateObject(name, body);
  w->SetLayer(Layers::Car);
  w->SetTag(tag);
  w->transform()->SetLocalPosition(Vec3{at, 0});
  auto* rb = w->AddComponent<Rigidbody2D>();
  rb->SetAngularDrag(0.1f);
  auto* c = w->AddComponent<CircleCollider2D>();
  c->SetRadius(config.car.wheelRadius);
  c->SetDensity(config.car.wheelDensity);
  c->SetFriction(config.car.wheelFriction);
  auto* sr = w->AddComponent<SpriteRenderer>();
  sr->sprite = WheelSprite(config.car.wheelRadius);
  // Sorting orders within a car build up from the back: smoke 19, body 20, details 21, wheels 22,
  // colour mark 23, explosion 30.
  sr->sortingOrder = 22;
  return w;
}

WheelJoint2D* Joint(GameObject* body, Rigidbody2D* wheel, Vec2 anchor, const GameConfig& config) {
  auto* j = body->AddComponent<WheelJoint2D>();
  j->SetAnchor(anchor);
  j->SetConnectedBody(wheel);
  // The wheel's own centre, so it turns about its hub.
  j->SetConnectedAnchor({0, 0});
  // Keeps the zero anchor set above instead of one worked out from the current positions.
  j->SetAutoConfigureConnectedAnchor(false);
  JointSuspension2D s;
  s.frequency = config.car.suspensionFrequency;
  s.dampingRatio = config.car.suspensionDamping;
  // Degrees in the body's frame: the suspension travels along the body's up axis.
  s.angle = 90;
  j->SetSuspension(s);
  return j;
}

}  // namespace

// The outline goes in twice, once as the filled shape and once as the sprite's outline, which the
// body's collider follows. The car's tint is not baked in here; Build sets it on the renderer.
SpritePtr CarBuilder::SkinSprite(const CarSkinConfig& skin) {
  auto s = std::make_shared<Sprite>();
  s->name = skin.name;
  s->shapes.push_back({skin.outline, skin.bodyColor, {}});
  s->outlines.push_back(skin.outline);
  s->Finish();
  return s;
}

// The skin's meshOffset is not applied to these points. GameScene passes it on separately, so
// adding it here would shift the details twice.
MeshPtr CarBuilder::SkinMesh(const CarSkinConfig& skin) {
  auto m = std::make_shared<Mesh>();
  m->name = skin.name;
  for (auto& d : skin.details) m->AddPolygon(d.polygon, d.color);
  return m;
}

GameObject* CarBuilder::Build(Scene& scene, Transform* parent, const std::string& name,
                              const std::string& tag, Color tint, const GameConfig& config) {
  // Held until the function returns, so the whole tree is made and wired inside one batch.
  // GameScene::Build holds a batch of its own, so the scopes nest.
  Scene::BatchScope batch(scene);
  GameObject* root = scene.CreateObject(name, parent);

  GameObject* body = scene.CreateObject("body", root->transform());
  body->SetLayer(Layers::Car);
  body->SetTag(tag);
  // With the default config the body starts 0.45 above the root, and the wheels reach down 0.2 +
  // 0.17 from there, which leaves 0.08 of clearance.
  body->transform()->SetLocalPosition({0, config.car.rideHeight, 0});
  auto* rb = body->AddComponent<Rigidbody2D>();
  rb->SetAngularDrag(config.car.angularDrag);
  rb->SetCenterOfMass(config.car.centerOfMass);
  auto* sprite = body->AddComponent<SpriteRenderer>();
  // A car starts in the first skin. at() throws if the skin list is empty; GameConfig::Load rules
  // that out by demanding the full set.
  sprite->sprite = SkinSprite(config.skins.at(0));
  sprite->color = tint;
  sprite->sortingOrder = 20;
  // No points are set here: the shape comes from the outline of the sprite assigned above.
  auto* shape = body->AddComponent<PolygonCollider2D>();
  shape->SetDensity(config.car.bodyDensity);
  shape->SetFriction(config.car.bodyFriction);

  GameObject* front =
      Wheel(scene, body->transform(), "wheelFront", config.car.frontWheel, tag, config);
  GameObject* back =
      Wheel(scene, body->transform(), "wheelBack", config.car.backWheel, tag, config);

  GameObject* meshObj = scene.CreateObject("mesh", body->transform());
  auto* mesh = meshObj->AddComponent<MeshFilter>();
  mesh->mesh = SkinMesh(config.skins.at(0));
  meshObj->AddComponent<MeshRenderer>()->sortingOrder = 21;

  // Other tags, such as an enemy car's, get no mark.
  if (tag == "car_red" || tag == "car_blue")
    ColourMark::Add(scene, body, tag == "car_red", Vec2{0.05f, 0.02f}, 0.34f, 23);

  GameObject* smoke = scene.CreateObject("smoke", body->transform());
  smoke->transform()->SetLocalPosition({-0.55f, -0.08f, 0});
  auto* puffs = smoke->AddComponent<ParticleSystem>();
  puffs->ApplyPreset("smoke");
  puffs->shape.direction = {-1, 0.4f};
  puffs->sortingOrder = 19;
  smoke->SetActive(false);

  GameObject* fx = scene.CreateObject("explosion", root->transform());
  auto* boom = fx->AddComponent<ParticleSystem>();
  boom->ApplyPreset("explosion");
  boom->sortingOrder = 30;
  fx->SetActive(false);

  auto* car = body->AddComponent<CarController>();
  car->rb = rb;
  car->rbFrontWheel = front->GetComponent<Rigidbody2D>();
  car->rbBackWheel = back->GetComponent<Rigidbody2D>();
  // The joints are made only now because they need both wheel bodies to exist.
  car->frontwheel = Joint(body, car->rbFrontWheel.Get(), config.car.frontWheel, config);
  car->backwheel = Joint(body, car->rbBackWheel.Get(), config.car.backWheel, config);
  car->fx_explosion = boom;
  car->smoke = smoke;
  car->mesh = mesh;
  car->SetSpeedF(config.speedCar);
  car->SetTorqueF(config.torqueCar);
  car->torqueRampSeconds = config.car.torqueRampSeconds;
  return root;
}

}  // namespace inkway::game
