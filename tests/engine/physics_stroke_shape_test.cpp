// The lean shape of a thick edge: as few pieces as the drawn path needs,
// none inside another, and within the tolerance of the path as drawn.
#include <box2d/box2d.h>

#include <cmath>
#include <functional>

#include "physics_fixture.h"

namespace inkway::test {
namespace {

constexpr float kRadius = 0.25f;
// What may move: the simplification and the pieces left out.
constexpr float kMoved = 0.02f;

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 d = b - a;
  const float len2 = d.SqrLength();
  const float t = len2 > 0 ? std::clamp(Vec2::Dot(p - a, d) / len2, 0.0f, 1.0f) : 0.0f;
  return Vec2::Distance(p, a + d * t);
}

float PathDistance(Vec2 p, const std::vector<Vec2>& path) {
  float best = Vec2::Distance(p, path.front());
  for (size_t i = 1; i < path.size(); ++i)
    best = std::min(best, SegmentDistance(p, path[i - 1], path[i]));
  return best;
}

// Points every centimetre along a path.
std::vector<Vec2> Samples(const std::vector<Vec2>& path) {
  std::vector<Vec2> out{path.front()};
  for (size_t i = 1; i < path.size(); ++i) {
    const Vec2 a = path[i - 1], b = path[i];
    const int n = std::max(1, static_cast<int>(Vec2::Distance(a, b) / 0.01f));
    for (int k = 1; k <= n; ++k) out.push_back(a + (b - a) * (static_cast<float>(k) / n));
  }
  return out;
}

// Points of a fixture's outline, pulled in by `in`.
std::vector<Vec2> Outline(const b2Fixture* f, float in) {
  std::vector<Vec2> out;
  if (f->GetType() == b2Shape::e_circle) {
    const auto* c = static_cast<const b2CircleShape*>(f->GetShape());
    for (int k = 0; k < 24; ++k) {
      const float a = 2 * kPi * k / 24;
      const float r = c->m_radius - in;
      out.push_back({c->m_p.x + r * std::cos(a), c->m_p.y + r * std::sin(a)});
    }
  } else {
    const auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
    for (int i = 0; i < p->m_count; ++i)
      out.push_back(Vec2{p->m_vertices[i].x, p->m_vertices[i].y} -
                    Vec2{p->m_normals[i].x + p->m_normals[(i + p->m_count - 1) % p->m_count].x,
                         p->m_normals[i].y + p->m_normals[(i + p->m_count - 1) % p->m_count].y} *
                        in);
  }
  return out;
}

// How many points just inside the rim of the line drawn through `points`,
// `radius` thick, no piece of the edge holds.
int Uncovered(const EdgeCollider2D& edge, const std::vector<Vec2>& points, float radius) {
  int uncovered = 0;
  for (Vec2 q : Samples(points))
    for (int k = 0; k < 12; ++k) {
      const float a = 2 * kPi * k / 12;
      const Vec2 x = q + Vec2{std::cos(a), std::sin(a)} * (radius - kMoved);
      bool hit = false;
      for (const b2Fixture* f : edge.fixtures())
        if ((hit = f->TestPoint({x.x, x.y}))) break;
      uncovered += hit ? 0 : 1;
    }
  return uncovered;
}

struct Drawn {
  const char* name;
  std::vector<Vec2> points;
};

// A pen that moves 0.1 m a point, as the game's tip does.
std::vector<Vec2> Trace(const std::function<Vec2(float)>& at, float length) {
  std::vector<Vec2> out;
  for (float s = 0; s <= length; s += 0.1f) out.push_back(at(s));
  return out;
}

std::vector<Drawn> Strokes() {
  std::vector<Drawn> out;
  out.push_back({"straight", Trace([](float s) { return Vec2{-3 + s, 1}; }, 6)});
  out.push_back(
      {"zigzag", Trace(
                     [](float s) {
                       const float leg = std::fmod(s, 1.0f);
                       const int n = static_cast<int>(s);
                       return Vec2{-3 + 0.7f * s, n % 2 ? 1 - leg * 0.8f : 0.2f + leg * 0.8f};
                     },
                     8)});
  out.push_back(
      {"loop", Trace(
                   [](float s) {
                     const float a = s / 1.2f;
                     return Vec2{1.2f * std::sin(a) + 0.05f * s, 1.2f - 1.2f * std::cos(a)};
                   },
                   2 * kPi * 1.2f + 2)});
  out.push_back({"back and forth", Trace(
                                       [](float s) {
                                         const float t = std::fmod(s, 6.0f);
                                         return Vec2{t < 3 ? -1.5f + t : 4.5f - t, 0.5f};
                                       },
                                       18)});
  // A scribble: a wandering, self-crossing pen over a small patch.
  std::vector<Vec2> scribble{{0, 0}};
  float heading = 0;
  uint32_t seed = 12345;
  for (int i = 0; i < 1000; ++i) {
    seed = seed * 1664525u + 1013904223u;
    heading += (static_cast<float>(seed >> 8) / 16777216.0f - 0.5f) * 0.9f;
    Vec2 next = scribble.back() + Vec2{std::cos(heading), std::sin(heading)} * 0.1f;
    if (next.Length() > 1.5f) heading += kPi * 0.75f;  // turn back into the patch
    next = scribble.back() + Vec2{std::cos(heading), std::sin(heading)} * 0.1f;
    scribble.push_back(next);
  }
  out.push_back({"scribble", scribble});
  return out;
}

class StrokeShapeTest : public PhysicsTest {
 protected:
  // Drawn point by point on a kinematic body, then thickened as a release does.
  EdgeCollider2D* Draw(const std::vector<Vec2>& pts) {
    GameObject* go = Make("stroke", {0, 0});
    Body(go, RigidbodyType2D::Kinematic);
    auto* edge = go->AddComponent<EdgeCollider2D>();
    edge->SetEdgeRadius(0.2f);
    edge->SetPoints({pts[0], pts[1]});
    for (size_t i = 2; i < pts.size(); ++i) edge->AddPoint(pts[i]);
    edge->SetEdgeRadius(kRadius);
    return edge;
  }
};

TEST_F(StrokeShapeTest, TheSimplifiedPathStaysWithinTheToleranceOfTheDrawnOne) {
  for (const Drawn& d : Strokes()) {
    SCOPED_TRACE(d.name);
    EdgeCollider2D* edge = Draw(d.points);
    const std::vector<Vec2> path = edge->shapePoints();
    EXPECT_EQ(path.front(), d.points.front());
    EXPECT_EQ(path.back(), d.points.back());
    float worst = 0;
    for (Vec2 p : Samples(d.points)) worst = std::max(worst, PathDistance(p, path));
    for (Vec2 p : Samples(path)) worst = std::max(worst, PathDistance(p, d.points));
    EXPECT_LE(worst, EdgeCollider2D::kShapeTolerance + 1e-4f);
    EXPECT_EQ(edge->points(), d.points) << "the collider still lists every drawn point";
  }
}

TEST_F(StrokeShapeTest, TheSolidShapeMovesNoMoreThanTwoCentimetres) {
  for (const Drawn& d : Strokes()) {
    SCOPED_TRACE(d.name);
    EdgeCollider2D* edge = Draw(d.points);
    // Nothing of the pieces reaches past the drawn thick line...
    float outside = 0;
    for (const b2Fixture* f : edge->fixtures()) {
      const float skin = f->GetType() == b2Shape::e_polygon ? b2_polygonRadius : 0.0f;
      for (Vec2 p : Outline(f, 0))
        outside = std::max(outside, PathDistance(p, d.points) - kRadius - skin);
    }
    EXPECT_LE(outside, kMoved);
    // ...and every part of the drawn thick line is covered by some piece.
    EXPECT_EQ(Uncovered(*edge, d.points, kRadius), 0);
  }
}

// Pieces left out when the whole shape was built stay covered by those kept
// while the pen draws on, whether the last corner moves or a new one begins.
TEST_F(StrokeShapeTest, DrawingOnKeepsEveryPartOfTheLineCovered) {
  constexpr float kDrawRadius = 0.2f;
  for (const Drawn& d : Strokes()) {
    SCOPED_TRACE(d.name);
    GameObject* go = Make("stroke", {0, 0});
    Body(go, RigidbodyType2D::Kinematic);
    auto* edge = go->AddComponent<EdgeCollider2D>();
    edge->SetEdgeRadius(kDrawRadius);
    const size_t half = d.points.size() / 2;
    edge->SetPoints(std::vector<Vec2>(d.points.begin(), d.points.begin() + half));
    for (size_t i = half; i < d.points.size(); ++i) edge->AddPoint(d.points[i]);
    EXPECT_EQ(Uncovered(*edge, d.points, kDrawRadius), 0);
  }
}

TEST_F(StrokeShapeTest, NoPieceLiesWhollyInsideAnother) {
  for (const Drawn& d : Strokes()) {
    SCOPED_TRACE(d.name);
    EdgeCollider2D* edge = Draw(d.points);
    const auto& fx = edge->fixtures();
    std::vector<b2AABB> box(fx.size()), grown(fx.size());
    for (size_t i = 0; i < fx.size(); ++i) {
      fx[i]->GetShape()->ComputeAABB(&box[i], fx[i]->GetBody()->GetTransform(), 0);
      grown[i] = box[i];
      grown[i].lowerBound -= b2Vec2(0.02f, 0.02f);
      grown[i].upperBound += b2Vec2(0.02f, 0.02f);
    }
    int nested = 0;
    for (size_t i = 0; i < fx.size(); ++i)
      for (size_t j = 0; j < fx.size(); ++j) {
        const b2Fixture *a = fx[i], *b = fx[j];
        if (a == b || !grown[j].Contains(box[i])) continue;
        // Inside but for less than the 5 mm a dropped piece may stick out;
        // a box reaches its skin further (which TestPoint leaves out).
        const float skin = a->GetType() == b2Shape::e_polygon ? b2_polygonRadius : 0.0f;
        bool inside = true;
        for (Vec2 p : Outline(a, 0.004f - skin)) inside = inside && b->TestPoint({p.x, p.y});
        nested += inside ? 1 : 0;
      }
    EXPECT_EQ(nested, 0);
  }
}

TEST_F(StrokeShapeTest, StraightRunsBecomeSinglePieces) {
  struct Case {
    const char* name;
    size_t maxFixtures;
  };
  // A box and a disc a corner, one disc more at the start: the straight line
  // is three pieces, each zigzag leg two; going back and forth over the same
  // line adds only the disc where the pen stops, short of the end.
  const Case cases[] = {{"straight", 3}, {"zigzag", 2 * 8 + 3}, {"back and forth", 4}};
  const std::vector<Drawn> strokes = Strokes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto it = std::find_if(strokes.begin(), strokes.end(),
                                 [&](const Drawn& d) { return std::string(d.name) == c.name; });
    ASSERT_NE(it, strokes.end());
    EXPECT_LE(Draw(it->points)->shapeCount(), static_cast<int>(c.maxFixtures));
  }
}

// Crossed again and again, many of a scribble's pieces lie buried in the
// middle of the blob it makes, covered by the others: they are left out.
TEST_F(StrokeShapeTest, AScribbleKeepsLittleMoreThanItsRim) {
  const std::vector<Drawn> strokes = Strokes();
  const Drawn& scribble = strokes.back();
  EdgeCollider2D* edge = Draw(scribble.points);
  const size_t corners = edge->shapePoints().size();
  EXPECT_GT(corners, 200u);
  EXPECT_LT(static_cast<size_t>(edge->shapeCount()), corners)
      << "under half of a box and a disc a corner, " << 2 * corners;
}

TEST_F(StrokeShapeTest, AMassGivenByHandOutlivesNewPiecesAndTypeChanges) {
  GameObject* go = Make("stroke", {0, 0});
  auto* rb = Body(go);
  auto* edge = go->AddComponent<EdgeCollider2D>();
  edge->SetEdgeRadius(kRadius);
  edge->SetPoints({{-1, 0}, {1, 0}});
  const MassData2D given{7.5f, {0.25f, 0.1f}, 3.0f};
  rb->SetMassData(given);
  auto check = [&](const char* after) {
    SCOPED_TRACE(after);
    const b2Body* b = rb->native();
    EXPECT_FLOAT_EQ(b->GetMass(), given.mass);
    EXPECT_FLOAT_EQ(b->GetLocalCenter().x, given.center.x);
    EXPECT_FLOAT_EQ(b->GetLocalCenter().y, given.center.y);
    EXPECT_NEAR(b->GetInertia() - given.mass * b2Dot(b->GetLocalCenter(), b->GetLocalCenter()),
                given.inertia, 1e-4f);
    EXPECT_FLOAT_EQ(rb->mass(), given.mass);
  };
  check("set");
  edge->AddPoint({2, 1});
  check("a new point");
  go->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
  check("a new collider");
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  rb->SetBodyType(RigidbodyType2D::Dynamic);
  check("a type change");
  {
    Rigidbody2D::Reshape reshape(*rb);
    edge->SetEdgeRadius(0.3f);
  }
  check("a reshape");
  rb->UseAutoMass();
  EXPECT_NEAR(rb->mass(), rb->native()->GetMass(), 1e-5f);
  EXPECT_GT(std::fabs(rb->mass() - given.mass), 0.1f) << "the colliders' own mass is back";
}

TEST_F(StrokeShapeTest, AReshapeBuildsTheFinalShapeOnceAndTheBodyCollidesAfter) {
  Ground();
  GameObject* go = Make("stroke", {0, 0});
  auto* rb = Body(go, RigidbodyType2D::Kinematic);
  auto* edge = go->AddComponent<EdgeCollider2D>();
  edge->SetEdgeRadius(0.2f);
  edge->SetPoints({{-1, 1}, {0, 1.2f}, {1, 1}});
  {
    Rigidbody2D::Reshape reshape(*rb);
    edge->SetEdgeRadius(kRadius);
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    EXPECT_EQ(rb->native()->GetType(), b2_kinematicBody) << "nothing reaches Box2D meanwhile";
  }
  EXPECT_EQ(rb->native()->GetType(), b2_dynamicBody);
  EXPECT_TRUE(rb->native()->IsEnabled());
  int proxies = 0;
  for (const b2Fixture* f : edge->fixtures()) proxies += f->GetShape()->GetChildCount();
  EXPECT_EQ(world.native()->GetProxyCount(), proxies + 1) << "the stroke's pieces and the ground";
  Run(100);
  EXPECT_NEAR(edge->bounds().min.y, 0.0f, 0.03f) << "it fell and rests on the ground";
}

}  // namespace
}  // namespace inkway::test
