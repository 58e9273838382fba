/*
 * Keeps a collider's Box2D fixtures in step with its object. Activation, a relevant transform
 * change or a shape setter leads to Rebuild, which destroys the old fixtures, finds the body and
 * bake, and calls the subclass's BuildShapes, which adds pieces through AddFixture. Material and
 * layer changes are applied to the existing fixtures instead. The body pointer is paired with the
 * serial of its world, and built() must confirm that pair before the body is used for a teardown.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <limits>

#include "engine/physics/BodyPose.h"
#include "engine/physics/LayerContactFilter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace inkway {

// With 16 pieces or fewer body_ stays null, both flags are false and the whole edit does nothing;
// 17 pieces switch it on. The flags read body_, so it must stay the first member declared.
Collider2D::BulkEdit::BulkEdit(b2Body* b, size_t pieces, bool removing)
    : body_(b && pieces > 16 ? b : nullptr),
      dynamic_(body_ && b->GetType() == b2_dynamicBody),
      disabled_(body_ && removing && b->IsEnabled()) {
  if (disabled_) body_->SetEnabled(false);
  if (dynamic_) body_->SetType(b2_kinematicBody);
}

Collider2D::BulkEdit::~BulkEdit() {
  // Becoming dynamic again makes Box2D recompute the mass from the fixtures, so ApplyMass has to
  // come last.
  if (dynamic_) body_->SetType(b2_dynamicBody);
  if (disabled_) body_->SetEnabled(true);
  if (dynamic_) Rigidbody2D::ApplyMass(body_);
}

bool ShapeBake::NearlyEquals(const ShapeBake& o) const {
  constexpr float eps = 1e-5f;
  auto near = [](Vec2 a, Vec2 b) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps;
  };
  return near(origin, o.origin) && near(ex, o.ex) && near(ey, o.ey);
}

Collider2D::Collider2D() {
  WantTransformEvents();
  NoFrameHooks();
}

// A non-null body_ is not enough: after a change of world it may point into a destroyed one, and
// the differing serial shows that without touching the pointer.
bool Collider2D::built() const {
  const PhysicsWorld* w = PhysicsWorld::Current();
  return body_ && w && w->serial() == worldSerial_;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  return attached_.Get();
}

Collider2D::~Collider2D() {
  DestroyFixtures();
}

void Collider2D::OnActivated() {
  Rebuild();
}

void Collider2D::OnDeactivated() {
  DestroyFixtures();
}

void Collider2D::OnDestroyed() {
  DestroyFixtures();
}

void Collider2D::OnTransformChanged() {
  if (!built()) return;
  Rigidbody2D* rb = nullptr;
  ShapeBake now;
  b2Body* body = FindBody(rb, now);
  // When object and body move together the bake stays within the tolerance and the fixtures are
  // kept; another body or a new scale forces a rebuild.
  if (body != body_ || !now.NearlyEquals(bake_)) Rebuild();
}

b2Body* Collider2D::FindBody(Rigidbody2D*& rb, ShapeBake& bake) const {
  PhysicsWorld* w = PhysicsWorld::Current();
  if (!w) return nullptr;
  rb = gameObject()->GetComponentInParent<Rigidbody2D>();
  b2Body* body = rb ? rb->EnsureBody() : nullptr;
  // Clearing rb makes the pose, attached_ and the choice of the ground body fall back together.
  if (!body) rb = nullptr;
  // A body's frame is its transform's pose, which the body always shares
  // once written back; the static body sits at the world origin.
  const Pose2D pose = rb ? BodyPose::Read(*rb->transform()) : Pose2D{};
  bake = BodyPose::Bake(*transform(), pose);
  return body ? body : w->groundBody();
}

void Collider2D::Rebuild() {
  DestroyFixtures();
  if (!gameObject() || IsDestroying() || !isActiveAndEnabled()) return;
  Rigidbody2D* rb = nullptr;
  b2Body* body = FindBody(rb, bake_);
  if (!body) return;
  // Set before BuildShapes, because AddFixture creates its fixtures on body_.
  body_ = body;
  worldSerial_ = PhysicsWorld::Current()->serial();
  attached_ = rb;
  // A covered collider keeps its body and serial, so it counts as built and SetCovered(false) can
  // rebuild it.
  if (covered_) return;
  BulkEdit bulk(body, EstimatedPieces(), false);
  BuildShapes();
}

b2Fixture* Collider2D::AddFixture(const b2Shape& shape) {
  b2FixtureDef def;
  def.shape = &shape;
  def.density = density_;
  def.friction = friction_;
  def.restitution = bounciness_;
  def.isSensor = isTrigger_;
  def.filter = LayerContactFilter::ForLayer(gameObject()->layer());
  // ContactBuffer reads this id back to tell which collider a fixture belongs to.
  def.userData.pointer = static_cast<uintptr_t>(GetHandle().id);
  // Box2D clones the shape, so callers may pass a local one.
  b2Fixture* f = body_->CreateFixture(&def);
  fixtures_.push_back(f);
  // Box2D resets the body's mass data when a fixture with density is added, so ApplyMass must
  // follow; a zero density leaves the mass alone.
  if (def.density > 0.0f) Rigidbody2D::ApplyMass(body_);
  return f;
}

void Collider2D::DestroyFixture(b2Fixture* f) {
  std::erase(fixtures_, f);
  body_->DestroyFixture(f);
  Rigidbody2D::ApplyMass(body_);
}

void Collider2D::DestroyNewestFixtures(size_t count) {
  count = std::min(count, fixtures_.size());
  if (count == 0) return;
  // A body's fixture list is a stack, so the newest are found at once.
  for (size_t i = 0; i < count; ++i) {
    body_->DestroyFixture(fixtures_.back());
    fixtures_.pop_back();
  }
  Rigidbody2D::ApplyMass(body_);
}

void Collider2D::DestroyFixtures() {
  // If the world is gone or replaced, its fixtures went with it, so the pointers are dropped
  // without calling Box2D.
  if (built() && !fixtures_.empty()) {
    {
      // The inner block ends the bulk edit first, so the body has its type and enabled state back
      // when ApplyMass runs below.
      BulkEdit bulk(body_, fixtures_.size(), true);
      // Newest first: a body's fixture list is a stack, so each removal is O(1).
      for (auto it = fixtures_.rbegin(); it != fixtures_.rend(); ++it) body_->DestroyFixture(*it);
    }
    Rigidbody2D::ApplyMass(body_);
  }
  fixtures_.clear();
  body_ = nullptr;
  attached_.Reset();
}

void Collider2D::ForgetFixtures() {
  fixtures_.clear();
  body_ = nullptr;
  attached_.Reset();
}

void Collider2D::ApplyLayer() {
  const b2Filter f = LayerContactFilter::ForLayer(gameObject()->layer());
  for (b2Fixture* fx : fixtures_) fx->SetFilterData(f);
}

void Collider2D::SetIsTrigger(bool on) {
  isTrigger_ = on;
  for (b2Fixture* f : fixtures_) f->SetSensor(on);
}

void Collider2D::SetCovered(bool on) {
  if (on == covered_) return;
  covered_ = on;
  if (built()) Rebuild();
}

void Collider2D::SetOffset(Vec2 o) {
  if (o == offset_) return;
  offset_ = o;
  if (built()) Rebuild();
}

void Collider2D::SetDensity(float d) {
  density_ = d;
  for (b2Fixture* f : fixtures_) f->SetDensity(d);
  if (body_ && !fixtures_.empty()) {
    // Changing a fixture's density does not update the body's mass in Box2D until it is reset.
    body_->ResetMassData();
    Rigidbody2D::ApplyMass(body_);
  }
}

void Collider2D::SetFriction(float v) {
  friction_ = v;
  for (b2Fixture* f : fixtures_) f->SetFriction(v);
}

void Collider2D::SetBounciness(float b) {
  bounciness_ = b;
  for (b2Fixture* f : fixtures_) f->SetRestitution(b);
}

Bounds2D Collider2D::bounds() const {
  if (fixtures_.empty()) {
    const Vec2 p = gameObject() ? transform()->position().xy() : Vec2{};
    return {p, p};
  }
  constexpr float inf = std::numeric_limits<float>::infinity();
  // Starting inside out lets the first child box set both corners.
  Bounds2D b{{inf, inf}, {-inf, -inf}};
  const b2Transform& xf = body_->GetTransform();
  for (const b2Fixture* f : fixtures_) {
    const b2Shape* s = f->GetShape();
    for (int i = 0; i < s->GetChildCount(); ++i) {
      b2AABB box;
      s->ComputeAABB(&box, xf, i);
      b.min = {std::min(b.min.x, box.lowerBound.x), std::min(b.min.y, box.lowerBound.y)};
      b.max = {std::max(b.max.x, box.upperBound.x), std::max(b.max.y, box.upperBound.y)};
    }
  }
  return b;
}

// Tests fixtures only, so a covered or disabled collider gives false.
bool Collider2D::OverlapPoint(Vec2 p) const {
  for (const b2Fixture* f : fixtures_)
    if (f->TestPoint({p.x, p.y})) return true;
  return false;
}

}  // namespace inkway
