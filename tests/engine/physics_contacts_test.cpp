#include "physics_fixture.h"

namespace inkway::test {
namespace {

using ContactsTest = PhysicsTest;

TEST_F(ContactsTest, BeginsReachEveryComponentOfBothObjectsOncePerContactStart) {
  GameObject* ground = Ground();
  auto* groundLog = ground->AddComponent<ContactLog>();
  ground->SetTag("brick");

  GameObject* ball = Ball("ball", {-3, 1});
  ball->SetLayer(Layer("Pusher"));
  auto* ballLog = ball->AddComponent<ContactLog>();
  auto* ballLog2 = ball->AddComponent<ContactLog>();

  // A body whose collider sits on a child: a concave outline, so several
  // Box2D pieces touch the ground, and still one contact.
  GameObject* crate = Make("crate", {0, 1});
  Body(crate);
  auto* crateLog = crate->AddComponent<ContactLog>();
  GameObject* shape = Make("crateShape", {0, 1}, crate->transform());
  shape->AddComponent<PolygonCollider2D>()->SetPoints(
      {{-1, 0}, {1, 0}, {1, 1}, {0.6f, 1}, {0.6f, 0.3f}, {-0.6f, 0.3f}, {-0.6f, 1}, {-1, 1}});
  auto* shapeLog = shape->AddComponent<ContactLog>();
  ASSERT_GT(shape->GetComponent<PolygonCollider2D>()->shapeCount(), 1);

  // A trigger the second ball falls through.
  GameObject* zone = Make("zone", {3, 2});
  zone->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  GameObject* diver = Ball("diver", {3, 4});
  auto* diverLog = diver->AddComponent<ContactLog>();

  Run(150);

  EXPECT_EQ(ballLog->collisions, std::vector<std::string>{"ground"});
  EXPECT_EQ(ballLog2->collisions, std::vector<std::string>{"ground"});
  EXPECT_EQ(groundLog->collisions.size(), 3u);
  EXPECT_EQ(std::count(groundLog->collisions.begin(), groundLog->collisions.end(), "crateShape"),
            1);
  EXPECT_EQ(std::count(groundLog->collisions.begin(), groundLog->collisions.end(), "ball"), 1);
  EXPECT_EQ(std::count(groundLog->collisions.begin(), groundLog->collisions.end(), "diver"), 1);
  EXPECT_EQ(shapeLog->collisions, std::vector<std::string>{"ground"});
  EXPECT_EQ(crateLog->collisions, std::vector<std::string>{"ground"});

  // What the ball learnt about the ground.
  const Collision2D& c = ballLog->last;
  EXPECT_EQ(c.tag(), "brick");
  EXPECT_EQ(c.layer(), 0);
  EXPECT_EQ(c.otherCollider, ball->GetComponent<Collider2D>());
  ASSERT_GE(c.contactCount, 1);
  EXPECT_NEAR(c.contacts[0].point.y, 0.0f, 0.05f);
  EXPECT_NEAR(c.contacts[0].normal.y, 1.0f, 1e-3f);
  EXPECT_GT(c.relativeVelocity.y, 1.0f);  // the ground rose towards the falling ball

  EXPECT_EQ(zoneLog->triggers, std::vector<std::string>{"diver"});
  EXPECT_EQ(diverLog->triggers, std::vector<std::string>{"zone"});
  EXPECT_TRUE(zoneLog->collisions.empty());
  EXPECT_TRUE(ballLog->triggers.empty());
}

// Destroys what touches it, at once or deferred, and freezes or grows what
// it meets, from inside the notification.
class Hazard : public Component {
 public:
  void OnCollisionBegin(const Collision2D& c) override {
    GameObject* other = c.gameObject;
    if (other->CompareTag("now"))
      scene()->DestroyImmediate(other);
    else if (other->CompareTag("later"))
      scene()->Destroy(other);
    else if (other->CompareTag("freeze")) {
      c.rigidbody->SetBodyType(RigidbodyType2D::Static);
      other->AddComponent<CircleCollider2D>()->SetOffset({0, 0.5f});
    }
    seen++;
  }
  int seen = 0;
};

TEST_F(ContactsTest, HandlersMayDestroyObjectsAndChangeBodiesSafely) {
  GameObject* ground = Ground();
  auto* first = ground->AddComponent<Hazard>();
  auto* after = ground->AddComponent<ContactLog>();
  std::vector<Ref<GameObject>> now, later;
  for (int i = 0; i < 4; ++i) {
    GameObject* a = Ball("now", {-4.0f + i, 0.4f});
    a->SetTag("now");
    a->AddComponent<ContactLog>();
    now.emplace_back(a);
    GameObject* b = Ball("later", {0.5f + i, 0.4f});
    b->SetTag("later");
    auto* log = b->AddComponent<ContactLog>();
    (void)log;
    later.emplace_back(b);
  }
  GameObject* frozen = Ball("frozen", {6, 0.4f});
  frozen->SetTag("freeze");
  Run(40);

  for (auto& r : now) EXPECT_FALSE(r);
  for (auto& r : later) EXPECT_FALSE(r);
  EXPECT_EQ(first->seen, 9);
  // Later components never hear of an object destroyed at once before them;
  // a deferred destroy still lets the rest of that notification through.
  EXPECT_EQ(std::count(after->collisions.begin(), after->collisions.end(), "now"), 0);
  EXPECT_EQ(std::count(after->collisions.begin(), after->collisions.end(), "later"), 4);
  auto* rb = frozen->GetComponent<Rigidbody2D>();
  EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Static);
  EXPECT_EQ(frozen->GetComponents<CircleCollider2D>().size(), 2u);
  EXPECT_EQ(frozen->GetComponents<CircleCollider2D>()[1]->attachedRigidbody(), rb);
  const Vec2 at = rb->position();
  Run(20);
  EXPECT_EQ(rb->position(), at);
  EXPECT_EQ(world.bodyCount(), 2);  // the frozen ball and the static body
}

TEST_F(ContactsTest, DisablingAColliderEndsItsContactsAndEnablingRestoresThem) {
  Ground();
  GameObject* shelf = Make("shelf", {0, 2});
  auto* shelfBox = shelf->AddComponent<BoxCollider2D>();
  shelfBox->SetSize({3, 0.2f});
  auto* shelfLog = shelf->AddComponent<ContactLog>();
  GameObject* a = Ball("a", {0, 2.4f});
  Run(30);
  ASSERT_EQ(shelfLog->collisions, std::vector<std::string>{"a"});
  EXPECT_NEAR(a->transform()->position().y, 2.35f, 0.02f);

  shelfBox->SetEnabled(false);
  EXPECT_EQ(shelfBox->shapeCount(), 0);
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 2}, 0.05f).empty());
  Run(60);
  EXPECT_NEAR(a->transform()->position().y, 0.25f, 0.02f);  // fell through to the ground

  shelfBox->SetEnabled(true);
  GameObject* b = Ball("b", {0.8f, 2.4f});
  Run(30);
  EXPECT_NEAR(b->transform()->position().y, 2.35f, 0.02f);
  EXPECT_EQ(shelfLog->collisions, (std::vector<std::string>{"a", "b"}));

  // The same through the object's active flag.
  shelf->SetActive(false);
  Run(60);
  EXPECT_NEAR(b->transform()->position().y, 0.25f, 0.02f);
  shelf->SetActive(true);
  Ball("c", {-0.8f, 2.4f});
  Run(30);
  EXPECT_EQ(shelfLog->collisions, (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
}  // namespace inkway::test
