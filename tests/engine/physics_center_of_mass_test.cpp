#include <box2d/box2d.h>

#include "engine/physics/BoxCollider2D.h"
#include "physics_fixture.h"

namespace inkway::test {
namespace {

using CenterOfMassTest = PhysicsTest;

// The centre set on a body stays put while its colliders change and its
// type flips, keeps the mass, and keeps the inertia about the centre.
TEST_F(CenterOfMassTest, HoldsThroughColliderAndTypeChanges) {
  GameObject* go = Make("car", {0, 0});
  auto* rb = go->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  auto* box = go->AddComponent<BoxCollider2D>();
  box->SetSize({2, 1});
  Run(1);
  const float mass = rb->mass();
  const float inertiaAboutCentre = rb->native()->GetInertia();
  rb->SetCenterOfMass(Vec2{0.2f, -0.4f});
  Run(1);
  EXPECT_NEAR(rb->localCenterOfMass().x, 0.2f, 1e-5f);
  EXPECT_NEAR(rb->localCenterOfMass().y, -0.4f, 1e-5f);
  EXPECT_NEAR(rb->mass(), mass, 1e-5f);
  const b2Vec2 c = rb->native()->GetLocalCenter();
  EXPECT_NEAR(rb->native()->GetInertia() - mass * b2Dot(c, c), inertiaAboutCentre, 1e-4f);

  box->SetSize({2, 2});
  rb->SetBodyType(RigidbodyType2D::Static);
  rb->SetBodyType(RigidbodyType2D::Dynamic);
  Run(1);
  EXPECT_NEAR(rb->localCenterOfMass().x, 0.2f, 1e-5f);
  EXPECT_NEAR(rb->localCenterOfMass().y, -0.4f, 1e-5f);

  rb->SetCenterOfMass(std::nullopt);
  Run(1);
  EXPECT_NEAR(rb->localCenterOfMass().y, 0, 1e-5f) << "unset, the centroid is the centre again";
}

// A low centre rights a body resting on a corner; the centroid alone lets
// it fall over.
TEST_F(CenterOfMassTest, ALowCentreRightsATiltedBody) {
  GameObject* ground = Make("ground", {0, -1});
  ground->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
  ground->AddComponent<BoxCollider2D>()->SetSize({20, 1});
  float finalAngle[2];
  for (int keel = 0; keel < 2; ++keel) {
    GameObject* go = Make(keel ? "keeled" : "plain", {keel * 6.0f, 0.4f});
    go->transform()->SetEulerAngles({0, 0, 80});
    auto* rb = go->AddComponent<Rigidbody2D>();
    go->AddComponent<BoxCollider2D>()->SetSize({1.6f, 0.6f});
    if (keel) rb->SetCenterOfMass(Vec2{0, -0.8f});
    Run(200);
    finalAngle[keel] = std::fabs(rb->rotation());
  }
  EXPECT_GT(finalAngle[0], 85.0f) << "without a keel the box falls on its end";
  EXPECT_LT(finalAngle[1], 5.0f) << "the keel brings it back level";
}

}  // namespace
}  // namespace inkway::test
