#include "game/drawing/DrawController.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/common/IGameFlow.h"
#include "game/common/Layers.h"
#include "game/drawing/PointCheck.h"
#include "game/drawing/StrokeGhost.h"
#include "game/ui/UIController.h"

namespace inkway::game {

void DrawController::SetLineView(LineRenderer* v) {
  m_LineView = v;
}
void DrawController::SetEdgeShape(EdgeCollider2D* e) {
  m_EdgeShape = e;
}
void DrawController::SetBody(Rigidbody2D* b) {
  m_Body = b;
}
void DrawController::SetCamera(Camera* c) {
  m_Camera = c;
}
LineRenderer* DrawController::lineView() const {
  return m_LineView.Get();
}
EdgeCollider2D* DrawController::edgeShape() const {
  return m_EdgeShape.Get();
}
Rigidbody2D* DrawController::body() const {
  return m_Body.Get();
}

void DrawController::OnCreated() {
  if (!m_LineView) CreateDefaultLineView();
  if (!m_EdgeShape) CreateDefaultEdgeShape();
  if (!m_Camera) m_Camera = Camera::main();
  if (m_Body)
    m_Body->SetBodyType(RigidbodyType2D::Static);
  else
    CreateDefaultBody();
}

void DrawController::CreateDefaultLineView() {
  auto* line = gameObject()->AddComponent<LineRenderer>();
  line->SetPositionCount(0);
  line->SetColors(Color{0, 0, 0, 1}, Color{0, 0, 0, 1});
  line->startWidth = 0.1f;
  line->endWidth = 0.1f;
  line->useWorldSpace = true;
  m_LineView = line;
}

void DrawController::CreateDefaultEdgeShape() {
  m_EdgeShape = gameObject()->AddComponent<EdgeCollider2D>();
}

void DrawController::CreateDefaultBody() {
  auto* body = gameObject()->AddComponent<Rigidbody2D>();
  body->SetGravityScale(0);
  m_Body = body;
}

void DrawController::Start() {
  InitDrag();
}

void DrawController::InitDrag() {
  Reset();
  if (m_LineView) m_LineView->useWorldSpace = true;
  if (pointCheck) pointCheck->gameObject()->SetActive(true);
  UsePhysics(false);
  SetLineColor(lineColor);
  pointsMinDistance = linePointsMinDistance;
  SetLineWidth(lineWidth);
  if (m_EdgeShape) m_EdgeShape->SetEnabled(true);
  drawed = false;
}

bool DrawController::Blocked() const {
  const IGameFlow& game = GameFlow();
  return game.finish() || game.pause() || game.played();
}

void DrawController::Update() {
  if (Blocked()) {
    // A full-screen advert or the no-internet popup takes the release of
    // the press it interrupted; that press must not resume afterwards.
    if (GameFlow().pause()) AbandonPress();
    return;
  }
  if (Input::GetMouseButtonDown(0)) BeginDrag();
  if (Input::GetMouseButton(0)) OnDrag();
  if (Input::GetMouseButtonUp(0)) EndDrag();
}

bool DrawController::PressOnInterface() const {
  EventSystem* events = EventSystem::current();
  return events && events->RaycastScreen(Input::mousePosition().xy()) != nullptr;
}

void DrawController::AbandonPress() {
  if (!isDrag && !isDrawing) return;
  isDrag = false;
  Reset();
}

void DrawController::BeginDrag() {
  // A press on a button, a popup or the input blocker belongs to the
  // interface, and a new press never continues an earlier one's points.
  if (PressOnInterface()) {
    AbandonPress();
    return;
  }
  if (!m_Points.empty()) Reset();
  transform()->SetPosition({0, 0, 0});
  transform()->SetLocalEulerAngles({0, 0, 0});
  Vec2 mouse = MousePosition();
  if (pointCheck) pointCheck->transform()->SetPosition(Vec3{mouse, 0});
  for (Collider2D* c : Physics2D::OverlapCircleAll(mouse, 0.1f)) {
    if (!Layers::IsPressFriendly(c->gameObject()->layer())) {
      beginFail = true;
      break;
    }
  }
  isDrag = true;
}

void DrawController::OnDrag() {
  // Once the stroke has begun there is nothing left to decide here, and the
  // query below would search the stroke's own many pieces every frame.
  if (!isDrag || (isDrawing && !beginFail)) return;
  Vec2 mouse = MousePosition();
  if (!Physics2D::OverlapCircleAll(mouse, 0.08f).empty()) return;
  if (beginFail) {
    if (pointCheck) pointCheck->transform()->SetPosition(Vec3{mouse, 0});
    beginFail = false;
  }
  // The last attempt's ghost has served once the next stroke begins.
  if (!isDrawing) StrokeGhost::Instance()->HideLastAttempt();
  isDrawing = true;
}

void DrawController::FixedUpdate() {
  if (Blocked() || !isDrawing || !pointCheck) return;
  MoveFollowTarget(70);
  AddPoint(pointCheck->transform()->position().xy());
}

Vec2 DrawController::VecTarget(float speed) const {
  Vec2 v = (MousePosition() - pointCheck->rb->position()) * speed;
  float len = v.Length();
  if (len > speed) v = v * (speed / len);
  return v;
}

void DrawController::MoveFollowTarget(float speed) {
  if (!pointCheck || !pointCheck->rb) return;
  Rigidbody2D* rb = pointCheck->rb.Get();
  const Vec2 from = rb->position();
  Vec2 to = from + VecTarget(speed) * Time::fixedDeltaTime();
  // The physics does not sweep the tip against a car, a moving body like
  // the tip, so a fast tip passed into one, and the stroke traced there was
  // thrown out of the car on release, taking the car with it. Walk the way
  // in short steps and stop where the tip would touch a car; a tip that
  // starts against one (a press beside it) may still move away.
  const auto* shape = pointCheck->gameObject()->GetComponent<CircleCollider2D>();
  const float radius = shape ? shape->radius() : 0.1f;
  auto carWithin = [](Vec2 at, float r) {
    for (Collider2D* c : Physics2D::OverlapCircleAll(at, r, Layers::Mask(Layers::Car)))
      if (!c->isTrigger()) return true;
    return false;
  };
  auto touchesCar = [&](Vec2 at) { return carWithin(at, radius); };
  if (!touchesCar(from)) {
    constexpr float kStep = 0.05f;
    const float length = Vec2::Distance(from, to);
    const int steps = static_cast<int>(std::ceil(length / kStep));
    Vec2 clear = from;
    // With no car anywhere near the way, no short step can touch one: the tip
    // goes where the last step would end, and a long stroke's pieces along
    // the way are searched once rather than at every step.
    if (steps > 0 && !carWithin((from + to) * 0.5f, length * 0.5f + radius + 0.01f))
      clear = from + (to - from) * (static_cast<float>(steps) / static_cast<float>(steps));
    else
      for (int i = 1; i <= steps; ++i) {
        const Vec2 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
        if (touchesCar(at)) break;
        clear = at;
      }
    to = clear;
  }
  rb->MovePosition(to);
}

void DrawController::AddPoint(Vec2 p) {
  if (pointsCount > 0 && Vec2::Distance(p, GetLastPoint()) < pointsMinDistance) return;
  pointsCount += 1;
  if (pointsCount % 3 == 0) AddCirleCollider(p);
  if (m_LineView) {
    // A no-op unless something else resized the line: the point still lands
    // at index pointsCount - 1, and no other position is touched.
    m_LineView->SetPositionCount(pointsCount - 1);
    m_LineView->AddPosition(Vec3{p, 0});
  }
  m_Points.push_back(p);
  // The collider keeps its default shape until there are two points; from
  // then on each point only extends it.
  if (m_EdgeShape && m_Points.size() == 2) m_EdgeShape->SetPoints(m_Points);
  if (m_EdgeShape && m_Points.size() > 2) m_EdgeShape->AddPoint(p);
  if (pointsCount == 2) {
    GameFlow().ActiveTutorial(false);
    UIController::Instance()->ShowBtnShop(false);
  }
}

Vec2 DrawController::GetLastPoint() const {
  if (!m_LineView || pointsCount < 1) return {};
  return m_LineView->GetPosition(pointsCount - 1).xy();
}

void DrawController::EndDrag() {
  const bool pressed = isDrag;
  isDrag = false;
  if (m_Points.size() < 2) {
    // Say why nothing happened: the press never found room to begin, or the
    // line was too short to count.
    if (pressed)
      UIController::Instance()->ShowMessage("pen", isDrawing ? "tooShort" : "blockedPress");
    Reset();
    return;
  }
  {
    // The new radius, the caps and the dynamic type reach the physics in
    // one pass: each final piece enters the broad phase once.
    std::optional<Rigidbody2D::Reshape> reshape;
    if (m_Body) reshape.emplace(*m_Body);
    AddCirleCollider(m_Points.front());
    AddCirleCollider(m_Points.back());
    if (m_EdgeShape) m_EdgeShape->SetEdgeRadius(kReleasedEdgeRadius);
    drawed = true;
    transform()->SetLocalEulerAngles({0, 0, 0});
    transform()->SetPosition({0, 0, 0});
    if (pointCheck) pointCheck->gameObject()->SetActive(false);
    if (m_LineView) {
      m_LineView->useWorldSpace = false;
      // The solid stroke is as thick as its edge: drawn any thinner, cars
      // would seem to ride on air above it.
      drawnWidth = m_LineView->startWidth;
      m_LineView->startWidth = m_LineView->endWidth = 2 * kReleasedEdgeRadius;
    }
    if (m_Body) m_Body->SetMassData(StrokeMass());
    UsePhysics(true);
  }
  GameFlow().SetPlayed(true);
  GameFlow().StartLevel();
  isDrawing = false;
}

void DrawController::Reset() {
  if (m_LineView) {
    m_LineView->SetPositionCount(0);
    if (drawnWidth > 0) m_LineView->startWidth = m_LineView->endWidth = drawnWidth;
  }
  drawnWidth = 0;
  m_Points.clear();
  if (m_EdgeShape) m_EdgeShape->Reset();
  if (m_Body) {
    m_Body->SetBodyType(RigidbodyType2D::Static);
    m_Body->UseAutoMass();
  }
  pointsCount = 0;
  if (pointCheck) pointCheck->gameObject()->SetActive(true);
  isDrawing = false;
  beginFail = false;
  // Newest first: each then leaves the end of its object's list.
  const auto circles = gameObject()->GetComponents<CircleCollider2D>();
  for (auto it = circles.rbegin(); it != circles.rend(); ++it) scene()->Destroy(*it);
}

void DrawController::UsePhysics(bool usePhysics) {
  if (m_Body)
    m_Body->SetBodyType(usePhysics ? RigidbodyType2D::Dynamic : RigidbodyType2D::Kinematic);
}

void DrawController::SetLineColor(const Gradient& gradient) {
  if (m_LineView) m_LineView->SetColorGradient(gradient);
}

void DrawController::SetLineWidth(float width) {
  if (m_LineView) {
    m_LineView->startWidth = width;
    m_LineView->endWidth = width;
  }
  drawnWidth = 0;
  circleColliderRadius = width * 0.5f;
  if (m_EdgeShape) m_EdgeShape->SetEdgeRadius(width * 0.5f);
}

void DrawController::SetPointsMinDistance(float distance) {
  pointsMinDistance = distance;
}

void DrawController::DisableCol() {
  if (m_Body) m_Body->SetBodyType(RigidbodyType2D::Static);
}

Vec2 DrawController::MousePosition() const {
  Vec3 screen = Input::mousePosition();
  if (!m_Camera) return screen.xy();
  float depth = std::fabs(m_Camera->transform()->position().z);
  return m_Camera->ScreenToWorldPoint({screen.x, screen.y, depth}).xy();
}

void DrawController::AddCirleCollider(Vec2 p) {
  auto* c = gameObject()->AddComponent<CircleCollider2D>();
  // Centred on a drawn point and no wider than the edge, the circle lies
  // within the edge's shape, which follows the drawn points within its
  // tolerance: a fixture of its own would only add work. Its mass still
  // counts (StrokeMass).
  c->SetCovered(circleColliderRadius <= kReleasedEdgeRadius);
  c->SetOffset(p);
  c->SetRadius(circleColliderRadius);
}

// The mass the stroke has always had: one box per drawn segment and one
// disc per drawn point at the edge's density (the edge's shape is leaner,
// but a player feels the mass, not the pieces), plus the circle colliders.
MassData2D DrawController::StrokeMass() const {
  double mass = 0, mx = 0, my = 0, inertia = 0;  // inertia about the origin
  auto add = [&](double m, Vec2 c, double ownInertia) {
    mass += m;
    mx += m * c.x;
    my += m * c.y;
    inertia += ownInertia + m * (static_cast<double>(c.x) * c.x + static_cast<double>(c.y) * c.y);
  };
  auto disc = [&](Vec2 c, double r, double density) {
    const double m = density * std::numbers::pi * r * r;
    add(m, c, 0.5 * m * r * r);
  };
  if (m_EdgeShape && m_EdgeShape->edgeRadius() > 0) {
    const double r = m_EdgeShape->edgeRadius(), density = m_EdgeShape->density();
    for (size_t i = 0; i < m_Points.size(); ++i) {
      disc(m_Points[i], r, density);
      if (i == 0) continue;
      const double len = Vec2::Distance(m_Points[i - 1], m_Points[i]);
      const double m = density * len * 2 * r;
      add(m, (m_Points[i - 1] + m_Points[i]) * 0.5f, m * (len * len + 4 * r * r) / 12);
    }
  }
  for (CircleCollider2D* c : gameObject()->GetComponents<CircleCollider2D>())
    disc(c->offset(), c->radius(), c->density());
  MassData2D out;
  if (mass <= 0) return out;
  out.mass = static_cast<float>(mass);
  out.center = {static_cast<float>(mx / mass), static_cast<float>(my / mass)};
  out.inertia = static_cast<float>(inertia - (mx * mx + my * my) / mass);
  return out;
}

}  // namespace inkway::game
