/*
 * Drives the pen through press, move and release in a small level and checks what becomes of the
 * stroke. A press collects points once the pointer is clear of blocking objects; a release with
 * enough points turns them into a dynamic body, starts the attempt and sets the car moving.
 * Resetting the level undoes all of this and readies the pen again. The last test rebuilds a
 * released stroke piece by piece in plain Box2D and compares mass, centre and inertia with the
 * game's leaner body.
 */
#include <box2d/box2d.h>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "game/core_game_world.h"
#include "game/drawing/PointCheck.h"
#include "game/vehicles/CarController.h"

using namespace inkway;
using namespace inkway::test;
using namespace inkway::game;

namespace {

// A block of thorns floats in the air: a press on it fails.
const char* kLevel = R"({"cars": {"red": {"position": [-2.5, -1]}}, "objects": [
  {"kind": "ground", "position": [0, -1.5], "shape": {"box": [7.2, 1]}},
  {"kind": "thorns", "position": [0, 2], "shape": {"box": [1, 1]}},
  {"kind": "finish", "color": "red", "position": [2.8, -0.4]}],
  "solution": {"points": [[-1, 3], [1, 3]]}})";

// GoogleTest makes a new fixture object for each test, so every test gets its own world and no
// stroke or attempt carries over. The accessors look their objects up on each call instead of
// keeping pointers from before a level was built.
class DrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Boot();
    w.Seconds(0.5);
  }
  GameWorld w{{LevelFromJson(kLevel)}};
  DrawController* draw() { return w.draw(); }
  CarController* car() { return w.level()->lstCar().front().Get(); }
};

}  // namespace

TEST_F(DrawTest, ATapLeavesFewerThanTwoPointsAndStartsNothing) {
  w.Press({-1, 3});
  w.Release();
  EXPECT_LT(draw()->pointsCount, 2);
  EXPECT_EQ(draw()->pointsCount, 0) << "the short stroke is cleared";
  EXPECT_FALSE(w.game()->played());
  EXPECT_FALSE(draw()->drawed);
  EXPECT_FALSE(car()->isMove);
  // The same pen must work again without a level reset in between.
  w.Stroke({{-1, 3}, {0, 3}, {1, 3}});
  EXPECT_GE(draw()->pointsCount, 2) << "the next press draws normally";
  EXPECT_TRUE(w.game()->played());
  EXPECT_TRUE(car()->isMove);
}

TEST_F(DrawTest, APressOnABlockingObjectBeginsWhereThePointerIsFirstClear) {
  w.Press({0, 2});
  // The pointer has moved but is still within the thorns around (0, 2), so moving alone must not
  // begin the stroke; x = 1.2 is the first position outside them.
  w.MoveTo({0.3f, 2.2f});
  EXPECT_EQ(draw()->pointsCount, 0) << "still on the thorns: nothing drawn";
  w.MoveTo({1.2f, 2.2f});
  w.MoveTo({1.6f, 2.2f});
  w.MoveTo({2.0f, 2.2f});
  ASSERT_GE(draw()->points().size(), 1u);
  Vec2 first = draw()->points().front();
  EXPECT_GT(first.x, 1.0f) << "the stroke begins at the first clear spot, not on the thorns";
  w.Release();
}

TEST_F(DrawTest, AClearPressBeginsAtThePressPoint) {
  w.Press({-2, 3});
  // The pointer goes in steps of 0.1, as a drag would, so the stroke gathers points along the way
  // and its first one can be compared with the press at x = -2.
  for (float x = -1.8f; x <= 0; x += 0.1f) w.MoveTo({x, 3});
  ASSERT_GE(draw()->points().size(), 2u);
  EXPECT_NEAR(draw()->points().front().x, -2, 0.05f);
  w.Release();
}

TEST_F(DrawTest, ReleaseMakesTheBodyDynamicWithCapsAndAFixedEdgeRadius) {
  w.Stroke({{-2, 3}, {-1, 3.2f}, {0, 3}, {1, 3.2f}});
  auto* body = draw()->body();
  EXPECT_EQ(body->bodyType(), RigidbodyType2D::Dynamic);
  EXPECT_FLOAT_EQ(draw()->edgeShape()->edgeRadius(), 0.25f);
  const int n = draw()->pointsCount;
  auto circles = draw()->gameObject()->GetComponents<CircleCollider2D>();
  // Integer division: 10 points would give 10 / 3 + 2 = 5 circles.
  EXPECT_EQ(static_cast<int>(circles.size()), n / 3 + 2)
      << "every third point, then first and last";
  EXPECT_FLOAT_EQ(circles.front()->radius(), draw()->lineWidth * 0.5f);
  EXPECT_FALSE(draw()->lineView()->useWorldSpace);
  EXPECT_FALSE(w.objects.tip->gameObject()->activeSelf());
  // No input counts while the attempt runs.
  const int before = draw()->pointsCount;
  w.Stroke({{-2, 4}, {0, 4}});
  EXPECT_EQ(draw()->pointsCount, before);
}

// The line shows the stroke's solid shape: as wide as twice the edge's
// radius while drawn and once released, and back to the drawing width for
// the next stroke.
TEST_F(DrawTest, TheLineIsAsThickAsTheStrokesEdge) {
  LineRenderer* line = draw()->lineView();
  w.Press({-2, 3});
  for (float x = -1.8f; x <= 0; x += 0.1f) w.MoveTo({x, 3});
  EXPECT_FLOAT_EQ(line->startWidth, 2 * draw()->edgeShape()->edgeRadius());
  w.Release();
  EXPECT_FLOAT_EQ(line->startWidth, 2 * draw()->edgeShape()->edgeRadius());
  EXPECT_FLOAT_EQ(line->endWidth, line->startWidth);
  w.levels()->ResetCurLevel(false);
  // The width and radius are read after one frame has run on the reset level.
  w.Frames(1);
  EXPECT_FLOAT_EQ(line->startWidth, draw()->lineWidth);
  EXPECT_FLOAT_EQ(draw()->edgeShape()->edgeRadius(), draw()->lineWidth * 0.5f);
}

TEST_F(DrawTest, ALevelResetReadiesANewStroke) {
  w.Stroke({{-2, 3}, {0, 3}, {1, 3}});
  w.levels()->ResetCurLevel(false);
  EXPECT_EQ(draw()->pointsCount, 0);
  EXPECT_FALSE(draw()->drawed);
  EXPECT_TRUE(draw()->body()->isKinematic());
  EXPECT_TRUE(w.objects.tip->gameObject()->activeSelf());
  EXPECT_FALSE(car()->isMove);
  // The circle colliders are looked for only after a frame, whereas the state above must be right
  // as soon as the reset returns.
  w.Frames(1);
  EXPECT_TRUE(draw()->gameObject()->GetComponents<CircleCollider2D>().empty());
}

TEST_F(DrawTest, TheTipCannotBeDraggedThroughTheGround) {
  w.Press({-1, 0});
  for (float y = 0; y > -3; y -= 0.1f) w.MoveTo({-1, y});
  // Holding the pointer far below the surface for further moves gives the tip time to creep
  // through if the ground did not hold it. The ground's top is at -1.5 + 0.5 = -1, so the bound of
  // -1.1 leaves a small margin.
  for (int i = 0; i < 10; ++i) w.MoveTo({-1, -3});
  EXPECT_GT(w.objects.tip->transform()->position().y, -1.1f) << "the ground stops the tip";
  w.Release();
}

// The released stroke weighs what a piece for every drawn segment and point
// (and a fixture for every circle collider) would weigh, whatever few pieces
// its shape is built of: built here in bare Box2D from the drawn points.
TEST_F(DrawTest, TheReleasedStrokeKeepsTheMassOfItsDrawnPieces) {
  w.Stroke({{-2.5f, 3}, {-1, 3.6f}, {0, 2.8f}, {1.5f, 3.4f}, {-0.5f, 3.9f}, {-2, 3.2f}});
  const std::vector<Vec2>& pts = draw()->points();
  ASSERT_GT(pts.size(), 30u);
  EdgeCollider2D* edge = draw()->edgeShape();
  b2World bare({0, 0});
  b2BodyDef def;
  def.type = b2_dynamicBody;
  // The body sits at the origin and takes the drawn points as local coordinates, so its local
  // centre can be compared directly with the stroke's. CreateFixture copies the shape, which may
  // therefore be a local variable.
  b2Body* old = bare.CreateBody(&def);
  auto disc = [&](Vec2 c, float r, float density) {
    b2CircleShape s;
    s.m_p = {c.x, c.y};
    s.m_radius = r;
    old->CreateFixture(&s, density);
  };
  const float r = edge->edgeRadius();
  for (size_t i = 0; i < pts.size(); ++i) {
    if (i > 0) {
      const Vec2 a = pts[i - 1], b = pts[i];
      // The segment's direction turned a quarter left and scaled to length r. For a = (0, 0), b =
      // (2, 0) and r = 0.25 it is (0, 2) * 0.125 = (0, 0.25), so the quad runs from y = -0.25 to
      // 0.25 along the segment. Two equal neighbouring points would divide by zero.
      const Vec2 n = Vec2{-(b - a).y, (b - a).x} * (r / Vec2::Distance(a, b));
      const b2Vec2 quad[4] = {{a.x - n.x, a.y - n.y},
                              {b.x - n.x, b.y - n.y},
                              {b.x + n.x, b.y + n.y},
                              {a.x + n.x, a.y + n.y}};
      b2PolygonShape box;
      box.Set(quad, 4);
      old->CreateFixture(&box, edge->density());
    }
    // Box2D adds up fixture masses without regard to overlap, so a disc counts in full even where
    // it covers the quads beside it.
    disc(pts[i], r, edge->density());
  }
  const auto circles = draw()->gameObject()->GetComponents<CircleCollider2D>();
  for (CircleCollider2D* c : circles) disc(c->offset(), c->radius(), c->density());

  const b2Body* now = draw()->body()->native();
  EXPECT_NEAR(now->GetMass(), old->GetMass(), 1e-3f * old->GetMass());
  EXPECT_NEAR(now->GetLocalCenter().x, old->GetLocalCenter().x, 1e-3f);
  EXPECT_NEAR(now->GetLocalCenter().y, old->GetLocalCenter().y, 1e-3f);
  const auto central = [](const b2Body* b) {
    // GetInertia is taken about the body's local origin. Subtracting mass times squared distance
    // to the centre leaves the inertia about the centre: 20 with mass 2 and centre (3, 0) gives 20
    // - 18 = 2.
    return b->GetInertia() - b->GetMass() * b2Dot(b->GetLocalCenter(), b->GetLocalCenter());
  };
  EXPECT_NEAR(central(now), central(old), 1e-3f * central(old));
  // ...from far fewer pieces: the circles lie inside the edge and build none.
  for (CircleCollider2D* c : circles) EXPECT_EQ(c->shapeCount(), 0);
  int pieces = 0;
  for (const b2Fixture* f = now->GetFixtureList(); f; f = f->GetNext()) ++pieces;
  // Equality shows that the body carries the edge's shapes and nothing else.
  EXPECT_EQ(pieces, edge->shapeCount());
  EXPECT_LT(pieces, static_cast<int>(pts.size()));
}
