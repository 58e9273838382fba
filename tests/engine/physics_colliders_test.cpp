/*
 * Checks collider geometry by comparing queries, bounds and resting heights with values worked out
 * by hand. The first three tests build objects through the fixture's helpers in its shared scene
 * and world; those that need motion step the engine with Run and then read positions. The last
 * test leaves that world aside: DrawAndDrop builds a private scene and world for each call and
 * returns a StrokeRun, so two ways of feeding points to an edge can be compared piece by piece.
 */
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdio>

#include "physics_fixture.h"

namespace inkway::test {
namespace {

using CollidersTest = PhysicsTest;

// True for exactly one match: a collider listed twice fails just like a missing one, which is how
// the tests catch duplicates from colliders made of several pieces.
bool Has(const std::vector<Collider2D*>& v, const GameObject* go) {
  return std::count_if(v.begin(), v.end(), [&](Collider2D* c) { return c->gameObject() == go; }) ==
         1;
}

TEST_F(CollidersTest, OverlapCircleFindsCollidersByLayer) {
  GameObject* plain = Make("plain", {0, 0});
  plain->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
  GameObject* car = Make("car", {0.4f, 0});
  car->SetLayer(Layer("Car"));
  car->AddComponent<BoxCollider2D>()->SetSize({0.3f, 0.3f});
  GameObject* stroke = Make("stroke", {0, 0});
  stroke->SetLayer(Layer("Stroke"));
  auto* edge = stroke->AddComponent<EdgeCollider2D>();
  edge->SetEdgeRadius(0.1f);
  // The line runs at y = 0.1, well inside the query circle, so only its layer can keep it out of
  // the default query.
  edge->SetPoints({{-1, 0.1f}, {-0.5f, 0.1f}, {0, 0.1f}, {0.5f, 0.1f}, {1, 0.1f}});
  GameObject* zone = Make("zone", {0, -0.4f});
  zone->SetLayer(Layer("Zone"));
  zone->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
  GameObject* off = Make("off", {-0.3f, 0});
  off->AddComponent<CircleCollider2D>()->SetEnabled(false);
  GameObject* far = Make("far", {0, 3});
  far->AddComponent<CircleCollider2D>();

  auto hits = Physics2D::OverlapCircleAll({0, 0}, 0.5f);
  EXPECT_EQ(hits.size(), 3u);
  EXPECT_TRUE(Has(hits, plain) && Has(hits, car) && Has(hits, zone));  // not the stroke's layer

  hits = Physics2D::OverlapCircleAll({0, 0}, 0.5f, Physics2D::AllLayers);
  EXPECT_EQ(hits.size(), 4u);
  EXPECT_TRUE(Has(hits, stroke));  // once, though many pieces overlap

  hits = Physics2D::OverlapCircleAll({0, 0}, 0.5f, 1 << Layer("Car"));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0]->gameObject(), car);

  // The box's corner is 0.25 from the car's centre: a circle that reaches
  // its AABB but not the box finds nothing.
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0.4f, 0.38f}, 0.05f).empty());

  // Stays off for the rest of the test, so the zone cannot turn up in the layer checks further
  // down.
  Physics2D::queriesHitTriggers = false;
  hits = Physics2D::OverlapCircleAll({0, 0}, 0.5f);
  EXPECT_EQ(hits.size(), 2u);
  EXPECT_FALSE(Has(hits, zone));

  // Layer changes follow the object.
  car->SetLayer(Layer("Stroke"));
  // The circle spans x from 0.3 to 0.5, inside the car's 0.25 to 0.55 but clear of the plain disc,
  // which ends at 0.2. An empty result therefore means the car's new layer is already being
  // skipped.
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0.4f, 0}, 0.1f).empty());
  EXPECT_FALSE(Physics2D::LayersCollide(Layer("Stroke"), Layer("Stroke")));
  EXPECT_TRUE(Physics2D::LayersCollide(Layer("Stroke"), Layer("Car")));
}

TEST_F(CollidersTest, MirroredPolygonCollidesWhereItIsDrawn) {
  Ground();
  // An L drawn to the right of its origin; the mirrored parent puts it to
  // the left, wound the other way.
  GameObject* mirror = Make("mirror", {0, 0});
  mirror->transform()->SetLocalScale({-1, 1, 1});
  GameObject* ell = Make("ell", {0, 0}, mirror->transform());
  auto* poly = ell->AddComponent<PolygonCollider2D>();
  poly->SetPoints({{0, 0}, {2, 0}, {2, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}});
  // World x is minus local x, so this is local (1.5, 0.25), in the foot of the L. The next point
  // lies in the pillar, the third in the notch between them, and the fourth where the foot would
  // be without mirroring.
  EXPECT_TRUE(poly->OverlapPoint({-1.5f, 0.25f}));
  EXPECT_TRUE(poly->OverlapPoint({-0.25f, 1.5f}));
  EXPECT_FALSE(poly->OverlapPoint({-1.5f, 1.0f}));
  EXPECT_FALSE(poly->OverlapPoint({1.0f, 0.25f}));
  EXPECT_NEAR(poly->bounds().min.x, -2.0f, 0.02f);
  EXPECT_NEAR(poly->bounds().max.x, 0.0f, 0.02f);

  GameObject* onFoot = Ball("onFoot", {-1.5f, 3});
  GameObject* onPillar = Ball("onPillar", {-0.25f, 3});
  GameObject* past = Ball("past", {1.0f, 3});
  // A mirrored dynamic body: a box on a right-angled wedge.
  GameObject* flip = Make("flip", {4, 0});
  flip->transform()->SetLocalScale({-1, 1, 1});
  GameObject* wedge = Make("wedge", {4, 3}, flip->transform());
  Body(wedge);
  wedge->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {1, 0}, {0, 1}});
  Run(120);
  // Each height is the surface below plus the ball's radius of 0.25: the foot's top at 0.5, the
  // pillar's at 2, and bare ground at 0 for the ball that misses the L.
  EXPECT_NEAR(onFoot->transform()->position().y, 0.75f, 0.02f);
  EXPECT_NEAR(onPillar->transform()->position().y, 2.25f, 0.02f);
  EXPECT_NEAR(past->transform()->position().y, 0.25f, 0.02f);
  // Resting on its flat side, drawn to the left of its origin, not tipped over.
  auto* wb = wedge->GetComponent<Rigidbody2D>();
  EXPECT_NEAR(wb->position().y, 0.0f, 0.02f);
  EXPECT_NEAR(wb->rotation(), 0.0f, 0.5f);
  // Local (0.3, 0.2) under the mirrored parent, inside the triangle because 0.3 + 0.2 is below 1.
  EXPECT_TRUE(wedge->GetComponent<PolygonCollider2D>()->OverlapPoint({3.7f, 0.2f}));
  // The triangle's area is 0.5, and the bound sits just under that.
  EXPECT_GT(wb->mass(), 0.45f);
}

TEST_F(CollidersTest, StrokeWithEdgeRadiusRestsOnTheGround) {
  for (bool chainGround : {false, true}) {
    SCOPED_TRACE(chainGround ? "chain ground" : "box ground");
    // Both passes share the fixture's scene, so the first pass's ground and stroke must go before
    // the second builds its own.
    for (GameObject* r : scene.Roots()) scene.DestroyImmediate(r);
    if (chainGround)
      Make("ground", {0, 0})
          ->AddComponent<EdgeCollider2D>()
          ->SetPoints({{-20, 0}, {0, 0}, {20, 0}});
    else
      Ground();
    GameObject* stroke = Make("stroke", {0, 0});
    stroke->SetLayer(Layer("Stroke"));
    auto* rb = Body(stroke, RigidbodyType2D::Kinematic);
    auto* edge = stroke->AddComponent<EdgeCollider2D>();
    edge->SetEdgeRadius(0.1f);
    std::vector<Vec2> pts;
    for (int i = 0; i <= 40; ++i) {
      const Vec2 p{-2.0f + 0.1f * i, 1.0f + 0.3f * std::sin(0.3f * i)};
      pts.push_back(p);
      // The whole list is handed over again for each new point, starting at two, the fewest that
      // make a segment.
      if (pts.size() >= 2) edge->SetPoints(pts);
      // Adds 13 discs over the 41 points, as thick as the line, so the body carries many colliders
      // when its type changes.
      if (pts.size() % 3 == 0) {
        auto* c = stroke->AddComponent<CircleCollider2D>();
        c->SetRadius(0.1f);
        c->SetOffset(p);
      }
    }
    Run(10);
    EXPECT_EQ(rb->position(), Vec2(0, 0));  // kinematic while drawn
    // Box2D itself gives a kinematic body zero mass, so this figure cannot be the native body's.
    EXPECT_GT(rb->mass(), 0.5f);
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    Run(150);
    // The bounds include the edge radius; the bare line would stop about 0.1 above the ground.
    EXPECT_NEAR(edge->bounds().min.y, 0.0f, 0.03f);
    EXPECT_LT(rb->velocity().Length(), 0.05f);
  }
}

// Pieces are kept as text in list order, so comparing two runs also compares the order in which
// pieces are listed.
struct StrokeRun {
  std::vector<std::string> fixtures;
  std::vector<std::string> contacts;
  Vec2 ball;
};

// Draws a stroke into a fresh world, point by point or all at once, drops a
// ball on it and reports the pieces, the contacts and where the ball ends.
StrokeRun DrawAndDrop(bool appending, float radius) {
  Scene scene;
  PhysicsWorld world;
  // Nothing else ties this scene to this world, so it is made current before any component is
  // added.
  PhysicsWorld::SetCurrent(&world);
  GameObject* stroke = scene.CreateObject("stroke");
  auto* rb = stroke->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  auto* edge = stroke->AddComponent<EdgeCollider2D>();
  edge->SetEdgeRadius(radius);
  auto* log = stroke->AddComponent<ContactLog>();
  std::vector<Vec2> pts;
  for (int i = 0; i < 30; ++i) {
    // A shallow bowl: height 0.6 at the left end, 0 at i = 20, then up to about 0.12. The ball
    // starts at x = -1.2, over the falling side, and so rolls right.
    pts.push_back({-1.5f + 0.1f * i, 0.0015f * (i - 20) * (i - 20)});
    if (appending && pts.size() >= 2) edge->SetPoints(pts);
  }
  if (!appending) edge->SetPoints(pts);
  rb->SetBodyType(RigidbodyType2D::Static);
  GameObject* ball = scene.CreateObject("ball");
  ball->transform()->SetPosition({-1.2f, 0.65f});
  ball->AddComponent<Rigidbody2D>();
  ball->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
  for (int i = 0; i < 80; ++i) world.Simulate(0.02f);

  StrokeRun out;
  char buf[128];
  for (b2Fixture* f : edge->fixtures()) {
    const Bounds2D b = [&] {
      Bounds2D one;
      b2AABB box;
      f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
      one.min = {box.lowerBound.x, box.lowerBound.y};
      one.max = {box.upperBound.x, box.upperBound.y};
      return one;
    }();
    // The type comes first, so pieces of different kinds with equal boxes still differ. Five
    // decimals set how closely the two builds must agree.
    std::snprintf(buf, sizeof buf, "%d %.5f %.5f %.5f %.5f", static_cast<int>(f->GetType()),
                  b.min.x, b.min.y, b.max.x, b.max.y);
    out.fixtures.push_back(buf);
  }
  out.contacts = log->collisions;
  out.ball = ball->transform()->position().xy();
  // The world is a local, so the current pointer must be cleared before it goes out of scope.
  PhysicsWorld::SetCurrent(nullptr);
  return out;
}

TEST_F(CollidersTest, AppendingStrokePointsMatchesRebuilding) {
  PhysicsWorld::SetCurrent(nullptr);
  // Thirty points make 29 segments, hence 58 edges when thin, comfortably over the 40 asked for.
  for (float radius : {0.0f, 0.1f}) {
    SCOPED_TRACE(radius);
    const StrokeRun appended = DrawAndDrop(true, radius);
    const StrokeRun rebuilt = DrawAndDrop(false, radius);
    // Thin, two edges a segment; thick, the gentle curve is simplified to a
    // few boxes and discs.
    EXPECT_GT(appended.fixtures.size(), radius > 0 ? 8u : 40u);
    EXPECT_EQ(appended.fixtures, rebuilt.fixtures);
    // Stops here if nothing touched, since two empty contact lists would match without proving
    // anything.
    ASSERT_FALSE(appended.contacts.empty());
    EXPECT_EQ(appended.contacts, rebuilt.contacts);
    EXPECT_EQ(appended.ball, rebuilt.ball);
    EXPECT_GT(appended.ball.x, -1.0f);  // it rolled down the slope
  }
}

}  // namespace
}  // namespace inkway::test
