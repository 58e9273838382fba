#include "engine/physics/PhysicsComponents.h"
#include "engine/scene/Template.h"
#include "physics_fixture.h"

namespace inkway::test {
namespace {

struct Car {
  GameObject* root;
  Rigidbody2D* body;
  Rigidbody2D* front;
  Rigidbody2D* back;
  WheelJoint2D* frontJoint;
  WheelJoint2D* backJoint;
};

class CarTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    RegisterPhysicsComponents();
  }
  // Root -> body and two wheels, the layout the game's cars use, from a
  // template as the game's cars are.
  Car MakeCar(Vec2 at) {
    const nlohmann::json data = {
        {"name", "car"},
        {"position", {at.x, at.y}},
        {"children",
         {{{"name", "body"},
           {"layer", Layer("Car")},
           {"components",
            {{{"type", "Rigidbody2D"}},
             {{"type", "BoxCollider2D"}, {"size", {1.6, 0.4}}},
             {{"type", "WheelJoint2D"}, {"connectedBody", "front"}, {"anchor", {0.6, -0.35}}},
             {{"type", "WheelJoint2D"}, {"connectedBody", "back"}, {"anchor", {-0.6, -0.35}}}}}},
          {{"name", "front"},
           {"layer", Layer("Car")},
           {"position", {0.6, -0.35}},
           {"components",
            {{{"type", "Rigidbody2D"}}, {{"type", "CircleCollider2D"}, {"radius", 0.3}}}}},
          {{"name", "back"},
           {"layer", Layer("Car")},
           {"position", {-0.6, -0.35}},
           {"components",
            {{{"type", "Rigidbody2D"}}, {{"type", "CircleCollider2D"}, {"radius", 0.3}}}}}}}};
    Car c;
    c.root = ObjectTemplate::FromJson(data).Instantiate(scene, nullptr);
    GameObject* body = c.root->transform()->Find("body")->gameObject();
    c.body = body->GetComponent<Rigidbody2D>();
    c.front = c.root->transform()->Find("front")->gameObject()->GetComponent<Rigidbody2D>();
    c.back = c.root->transform()->Find("back")->gameObject()->GetComponent<Rigidbody2D>();
    auto joints = body->GetComponents<WheelJoint2D>();
    c.frontJoint = joints.at(0);
    c.backJoint = joints.at(1);
    return c;
  }
  // A chain ground with gentle bumps, the way level outlines are made.
  void ChainGround() {
    GameObject* g = Make("ground", {0, 0});
    g->SetLayer(Layer("Ground"));
    std::vector<Vec2> pts;
    for (int i = -30; i <= 30; ++i)
      pts.push_back({static_cast<float>(i), (i % 4 == 0) ? 0.05f : 0.0f});
    g->AddComponent<EdgeCollider2D>()->SetPoints(pts);
  }
};

TEST_F(CarTest, DrivesTheWayItsMotorSpeedSignSays) {
  struct Case {
    float motorSpeed;
    float direction;
  };
  for (const Case tc : {Case{-720.0f, 1.0f}, Case{720.0f, -1.0f}}) {
    SCOPED_TRACE(tc.motorSpeed);
    for (GameObject* r : scene.Roots()) scene.DestroyImmediate(r);
    ChainGround();
    Car car = MakeCar({0, 0.8f});
    Run(25);  // settle on the suspension
    ASSERT_TRUE(car.frontJoint->created());
    ASSERT_EQ(car.frontJoint->connectedBody(), car.front);
    EXPECT_FALSE(car.frontJoint->useMotor());
    const float x0 = car.body->position().x;
    car.frontJoint->SetMotor({tc.motorSpeed, 1000.0f});
    car.backJoint->SetMotor({tc.motorSpeed, 1000.0f});
    EXPECT_TRUE(car.frontJoint->useMotor());
    Run(150);
    const float moved = car.body->position().x - x0;
    EXPECT_GT(moved * tc.direction, 4.0f);
    // On the ground, upright, and the body written back to its transform.
    EXPECT_GT(car.body->position().y, 0.2f);
    EXPECT_LT(std::fabs(car.body->rotation()), 20.0f);
    EXPECT_NEAR(car.body->transform()->position().x, car.body->position().x, 1e-4f);
    // The wheels turned many times; each keeps its own pose under the root,
    // and its written angle is wrapped so the quaternion has w >= 0.
    EXPECT_GT(std::fabs(car.front->rotation()), 720.0f);
    const Quat q = car.front->transform()->rotation();
    EXPECT_GE(q.w, 0.0f);
    EXPECT_NEAR(q.AngleZDeg(), WrapAngle180(car.front->rotation()), 0.05f);
    EXPECT_NEAR(car.front->transform()->position().x, car.front->position().x, 1e-4f);
    EXPECT_NEAR(car.front->position().x - car.back->position().x, 1.2f, 0.1f);
    // Moving the root by code teleports every body below it.
    const Vec2 frontOffset = car.front->position() - car.body->position();
    car.root->transform()->SetPosition({car.root->transform()->position().x + 3.0f, 2.0f, 0});
    EXPECT_NEAR(car.body->position().x, car.body->transform()->position().x, 1e-4f);
    EXPECT_NEAR(car.body->position().y, car.body->transform()->position().y, 1e-4f);
    EXPECT_NEAR((car.front->position() - car.body->position()).x, frontOffset.x, 1e-3f);
  }
}

}  // namespace
}  // namespace inkway::test
