#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace inkway::test {

// A layer of the game's physics settings by its name there; the engine itself
// gives layers no meaning beyond the one that default queries skip.
inline int Layer(const char* name) {
  return Physics2D::NameToLayer(name);
}

// Records every contact call it gets, by the other object's name.
class ContactLog : public Component {
 public:
  std::vector<std::string> collisions, triggers;
  Collision2D last;
  void OnCollisionBegin(const Collision2D& c) override {
    collisions.push_back(c.gameObject->name());
    last = c;
  }
  void OnTriggerEnter(Collider2D& other) override {
    triggers.push_back(other.gameObject()->name());
  }
};

// An engine with a current world attached, as the game runs, and the
// game's layer matrix. One frame of 0.02 s is one fixed step.
class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Physics2D::LoadSettings(std::string(INKWAY_SOURCE_DIR) + "/assets/config/physics.json");
    Time::Reset();
    world.Attach(engine);
  }
  void TearDown() override {
    PhysicsWorld::SetCurrent(nullptr);
    Physics2D::ResetSettings();
  }
  void Run(int steps) {
    for (int i = 0; i < steps; ++i) engine.Frame(0.02f);
  }
  GameObject* Make(const std::string& name, Vec2 at, Transform* parent = nullptr) {
    GameObject* go = scene.CreateObject(name, parent);
    go->transform()->SetPosition(Vec3(at));
    return go;
  }
  Rigidbody2D* Body(GameObject* go, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    return rb;
  }
  // A static box of ground whose top is at y = 0.
  GameObject* Ground(float halfWidth = 20.0f) {
    GameObject* g = Make("ground", {0, -0.5f});
    g->AddComponent<BoxCollider2D>()->SetSize({2 * halfWidth, 1});
    return g;
  }
  GameObject* Ball(const std::string& name, Vec2 at, float r = 0.25f) {
    GameObject* go = Make(name, at);
    Body(go);
    go->AddComponent<CircleCollider2D>()->SetRadius(r);
    return go;
  }

  Engine engine;
  Scene& scene = engine.scene();
  PhysicsWorld world;
};

}  // namespace inkway::test
