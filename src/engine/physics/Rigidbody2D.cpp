/*
 * Ties a Box2D body to a component: EnsureBody makes it from the stored settings and the
 * transform's pose, and ReleaseBody destroys it and lets its colliders rebuild elsewhere. Settings
 * are stored even without a body, so those made early are picked up when it is created. Around
 * each world step, BeginStep turns requested moves into velocities and EndStep puts the old
 * velocities back. While a Reshape is open, changes of type, enabled state and mass are held back
 * until the outermost one closes. Angles are in degrees on this side and radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/b2_time_of_impact.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "engine/physics/BodyPose.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace inkway {

namespace {

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic:
      return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
  }
  return b2_dynamicBody;
}

}  // namespace

Rigidbody2D::Rigidbody2D() {
  WantTransformEvents();
}

Rigidbody2D::~Rigidbody2D() {
  ReleaseBody();
}

// Returns null without a current world or object, or during destruction, so callers must check. An
// existing body is returned as it is, which keeps it from being added to the world's list twice.
b2Body* Rigidbody2D::EnsureBody() {
  if (body_) return body_;
  PhysicsWorld* w = PhysicsWorld::Current();
  if (!w || !gameObject() || IsDestroying()) return nullptr;
  const Pose2D pose = BodyPose::Read(*transform());
  b2BodyDef def;
  def.type = ToB2(bodyType_);
  def.position = {pose.position.x, pose.position.y};
  def.angle = pose.angle * kDeg2Rad;
  def.gravityScale = gravityScale_;
  def.fixedRotation = freezeRotation_;
  def.linearDamping = drag_;
  def.angularDamping = angularDrag_;
  def.enabled = simulated_ && gameObject()->activeInHierarchy();
  // A handle is stored, not a pointer, so whoever comes back from Box2D can find out whether the
  // component still exists.
  def.userData.pointer = static_cast<uintptr_t>(GetHandle().id);
  body_ = w->native()->CreateBody(&def);
  w->AddBody(this);
  return body_;
}

void Rigidbody2D::OnActivated() {
  const bool fresh = body_ == nullptr;
  if (!EnsureBody()) return;
  // A body just made already has the transform's pose. An older one may have been left behind
  // while the object was inactive.
  if (!fresh) TeleportToTransform();
  ApplyEnabled();
  ClaimColliders();
}

// The body is kept and only disabled, so its velocity is still there on reactivation.
void Rigidbody2D::OnDeactivated() {
  if (body_) body_->SetEnabled(false);
}

void Rigidbody2D::OnDestroyed() {
  ReleaseBody();
}

void Rigidbody2D::OnTransformChanged() {
  if (!body_) return;
  TeleportToTransform();
  // The event does not tell a plain move from a new parent, so the order is marked stale for both.
  if (auto* w = PhysicsWorld::Current()) w->BodyOrderChanged();
  // A re-parented body may now sit under (or above) other bodies.
  ClaimColliders();
}

// Needs a body; the callers check. Velocity is left alone. SetTransform does not wake a sleeping
// body, and one moved into the air would otherwise hang there.
void Rigidbody2D::TeleportToTransform() {
  const Pose2D p = BodyPose::Read(*transform());
  body_->SetTransform({p.position.x, p.position.y}, p.angle * kDeg2Rad);
  if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
}

void Rigidbody2D::ApplyEnabled() {
  if (body_ && reshaping_ == 0) body_->SetEnabled(simulated_ && gameObject()->activeInHierarchy());
}

// Guards nest. The first freezes the body and the last restores it: with two open, the count goes
// 1, 2, 1, 0 and only the first and last change do any work. The count grows even without a body,
// so that the destructor's decrement always matches.
Rigidbody2D::Reshape::Reshape(Rigidbody2D& rb) : rb_(&rb) {
  if (rb.reshaping_++ > 0 || !rb.body_) return;
  // Disabled, the body's fixtures have no proxies to remove, add or touch,
  // and kinematic, it has no mass to recompute for each of them.
  rb.body_->SetEnabled(false);
  rb.body_->SetType(b2_kinematicBody);
}

Rigidbody2D::Reshape::~Reshape() {
  Rigidbody2D* rb = rb_.Get();
  if (!rb || --rb->reshaping_ > 0 || !rb->body_) return;
  // The order matters: the type changes while the body is still disabled, and the mass comes last
  // because SetType recomputes it from the fixtures and ApplyMass works only on a dynamic body.
  rb->body_->SetType(ToB2(rb->bodyType_));
  rb->ApplyEnabled();
  rb->ApplyMass();
}

void Rigidbody2D::SetMassData(const MassData2D& m) {
  massOverride_ = true;
  massData_ = m;
  ApplyMass();
}

void Rigidbody2D::UseAutoMass() {
  if (!massOverride_) return;
  massOverride_ = false;
  if (body_ && reshaping_ == 0) body_->ResetMassData();
}

// Adds up the fixtures because Box2D keeps no mass for static and kinematic bodies. Fixture
// inertias are about the body's origin, so the sum is moved to the common centre. Two point masses
// of 1 at x = 1 and x = 3 give I = 1 + 9 = 10 and centre 2, hence an inertia of 10 - 2 * 4 = 2. An
// override is returned as it was set.
MassData2D Rigidbody2D::massData() const {
  if (massOverride_) return massData_;
  if (!body_) return {};
  b2MassData md{};
  for (const b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
    b2MassData one;
    f->GetMassData(&one);
    md.mass += one.mass;
    md.center += one.mass * one.center;
    md.I += one.I;
  }
  MassData2D out;
  out.mass = md.mass;
  if (md.mass > 0.0f) {
    const b2Vec2 c = (1.0f / md.mass) * md.center;
    out.center = {c.x, c.y};
    out.inertia = md.I - md.mass * b2Dot(c, c);
  }
  return out;
}

// Leaves the override stored when it cannot be applied yet; the end of a Reshape or a change to
// Dynamic calls this again. For mass 2, centre (0, 3) and inertia 1, Box2D is given I = 1 + 2 * 9
// = 19.
void Rigidbody2D::ApplyMass() {
  if (!massOverride_ || !body_ || reshaping_ > 0 || body_->GetType() != b2_dynamicBody) return;
  b2MassData md;
  md.mass = massData_.mass;
  md.center = {massData_.center.x, massData_.center.y};
  // Box2D takes the inertia about the body's origin.
  md.I = massData_.inertia + massData_.mass * b2Dot(md.center, md.center);
  body_->SetMassData(&md);
}

// For callers that hold only the Box2D body. The last comparison turns away a body this component
// no longer owns, such as one that ReleaseBody is destroying.
void Rigidbody2D::ApplyMass(b2Body* body) {
  if (!body) return;
  const Handle h{static_cast<uint64_t>(body->GetUserData().pointer)};
  if (auto* rb = dynamic_cast<Rigidbody2D*>(ObjectRegistry::Resolve(h)); rb && rb->body_ == body)
    rb->ApplyMass();
}

// Colliders at or below this object whose nearest body is this one, but that
// are built on another (they woke before this body existed, or it moved).
void Rigidbody2D::ClaimColliders() {
  if (!body_) return;
  for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>())
    if (c->built() && c->body_ != body_ &&
        c->gameObject()->GetComponentInParent<Rigidbody2D>() == this)
      c->Rebuild();
}

void Rigidbody2D::ReleaseBody() {
  if (!body_) return;
  b2Body* b = body_;
  // Cleared before anything is destroyed, so code that runs during the teardown finds no body
  // here.
  body_ = nullptr;
  // Collected while the fixtures still exist, and once per collider however many fixtures it has.
  // They are held as Refs because rebuilding one may outlive another.
  std::vector<Ref<Collider2D>> homeless;
  std::unordered_set<uint64_t> seen;
  for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
    const Handle h{static_cast<uint64_t>(f->GetUserData().pointer)};
    if (!seen.insert(h.id).second) continue;
    if (auto* c = static_cast<Collider2D*>(ObjectRegistry::Resolve(h))) homeless.emplace_back(c);
  }
  b->GetWorld()->DestroyBody(b);  // fixtures and joints say goodbye on the way
  if (auto* w = PhysicsWorld::Current()) w->BodyOrderChanged();
  // Colliders below that live on find the next body up, or the static one.
  for (auto& r : homeless)
    if (Collider2D* c = r.Get(); c && !c->IsDestroying() && !c->gameObject()->IsDestroying())
      c->Rebuild();
}

// The world is about to free the body itself, so the pointer is only dropped; destroying the body
// here would free it twice.
void Rigidbody2D::ForgetWorld() {
  body_ = nullptr;
}

// During a Reshape only the wish is stored, and the guard's destructor applies it. SetType
// recomputes the mass from the fixtures, so an override has to be put back afterwards.
void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
  bodyType_ = t;
  if (!body_ || reshaping_ > 0 || body_->GetType() == ToB2(t)) return;
  body_->SetType(ToB2(t));
  ApplyMass();
}

void Rigidbody2D::SetGravityScale(float s) {
  gravityScale_ = s;
  if (body_) body_->SetGravityScale(s);
}

void Rigidbody2D::SetFreezeRotation(bool on) {
  freezeRotation_ = on;
  if (body_) body_->SetFixedRotation(on);
}

void Rigidbody2D::SetDrag(float d) {
  drag_ = d;
  if (body_) body_->SetLinearDamping(d);
}

void Rigidbody2D::SetAngularDrag(float d) {
  angularDrag_ = d;
  if (body_) body_->SetAngularDamping(d);
}

void Rigidbody2D::SetSimulated(bool on) {
  simulated_ = on;
  ApplyEnabled();
}

// Box2D reports zero for static and kinematic bodies, so for them the fixtures are summed to give
// what the body would weigh if it were dynamic.
float Rigidbody2D::mass() const {
  if (massOverride_) return massData_.mass;
  if (!body_) return 0.0f;
  if (body_->GetType() == b2_dynamicBody) return body_->GetMass();
  float m = 0.0f;
  for (const b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
    b2MassData md;
    f->GetMassData(&md);
    m += md.mass;
  }
  return m;
}

Vec2 Rigidbody2D::velocity() const {
  if (!body_) return {};
  const b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

// Without a body the value is dropped, not kept for the one made later. The same goes for angular
// velocity.
void Rigidbody2D::SetVelocity(Vec2 v) {
  if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRad2Deg : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degPerSec) {
  if (body_) body_->SetAngularVelocity(degPerSec * kDeg2Rad);
}

// A force works over the coming step, an impulse changes the velocity at once. On a mass of 2, an
// impulse of 4 adds a speed of 2, while a force of 4 over a step of 0.02 adds 0.04. Both wake the
// body.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  if (mode == ForceMode2D::Force)
    body_->ApplyForceToCenter({force.x, force.y}, true);
  else
    body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  if (mode == ForceMode2D::Force)
    body_->ApplyTorque(torque, true);
  else
    body_->ApplyAngularImpulse(torque, true);
}

// Only records the target; the next BeginStep turns it into a velocity, and a later call before
// then replaces it. The body is woken because Box2D does not move sleeping ones.
void Rigidbody2D::MovePosition(Vec2 target) {
  moveTarget_ = target;
  hasMove_ = true;
  if (body_ && body_->GetType() != b2_staticBody) body_->SetAwake(true);
}

void Rigidbody2D::MoveRotation(float angle) {
  turnTarget_ = angle;
  hasTurn_ = true;
  if (body_ && body_->GetType() != b2_staticBody) body_->SetAwake(true);
}

// Without a value the centre returns to the centroid. A mass override brings its own centre and
// takes precedence, but the value stays stored for when the override is lifted.
void Rigidbody2D::SetCenterOfMass(std::optional<Vec2> local) {
  centerOfMass_ = local;
  if (!body_) return;
  if (local)
    ApplyCenterOfMass();
  else if (!massOverride_ && reshaping_ == 0)
    body_->ResetMassData();
}

Vec2 Rigidbody2D::localCenterOfMass() const {
  if (!body_) return centerOfMass_.value_or(Vec2{});
  const b2Vec2 c = body_->GetLocalCenter();
  return {c.x, c.y};
}

// Box2D puts the centre back on the centroid whenever a fixture or the body
// type changes, so the override is checked before every step.
void Rigidbody2D::ApplyCenterOfMass() {
  if (!centerOfMass_ || massOverride_ || !body_ || reshaping_ > 0 ||
      body_->GetType() != b2_dynamicBody)
    return;
  const b2Vec2 want{centerOfMass_->x, centerOfMass_->y};
  const b2Vec2 now = body_->GetLocalCenter();
  // An exact comparison is enough, since SetMassData stores the centre unchanged. It makes the
  // check before every step cheap when nothing has altered the mass.
  if (now.x == want.x && now.y == want.y) return;
  b2MassData md;
  body_->GetMassData(&md);
  if (md.mass <= 0) return;
  // The inertia is taken from the origin to the old centre, then from the new centre back to the
  // origin. With mass 2, I = 10 and centre (1, 0) it is 8 about the centre; moving the centre to
  // (0, 2) gives 8 + 2 * 4 = 16.
  const float aboutCentre = md.I - md.mass * b2Dot(md.center, md.center);
  md.center = want;
  md.I = aboutCentre + md.mass * b2Dot(want, want);
  body_->SetMassData(&md);
}

void Rigidbody2D::BeginStep(float dt) {
  ApplyCenterOfMass();
  const bool usable = body_ && body_->IsEnabled() && body_->GetType() != b2_staticBody;
  if (hasMove_ && usable) {
    const b2Vec2 v = body_->GetLinearVelocity();
    velocityBeforeMove_ = {v.x, v.y};
    const b2Vec2 p = body_->GetPosition();
    // The velocity that covers the distance in exactly one step: from x = 1 to x = 1.5 with dt =
    // 0.02 it is 25.
    body_->SetLinearVelocity({(moveTarget_.x - p.x) / dt, (moveTarget_.y - p.y) / dt});
    moveApplied_ = true;
  }
  if (hasTurn_ && usable) {
    spinBeforeTurn_ = body_->GetAngularVelocity();
    // Wrapped to turn the short way round: from 170 to -170 degrees the difference is -340, which
    // becomes 20.
    const float delta = WrapAngle180(turnTarget_ - body_->GetAngle() * kRad2Deg);
    body_->SetAngularVelocity(delta * kDeg2Rad / dt);
    turnApplied_ = true;
  }
  // Cleared even when the body could not be moved, so a target given to a disabled or static body
  // lapses with this step.
  hasMove_ = hasTurn_ = false;
  // Comes last because Sweep works from the velocity a move may just have set.
  if (continuous_ && usable && body_->GetType() == b2_dynamicBody) Sweep(dt);
}

namespace {

// The fixtures of other bodies whose boxes the swept box touches.
class SweepQuery : public b2QueryCallback {
 public:
  explicit SweepQuery(b2Body* self) : self_(self) {}
  // Returning true keeps the query going. A fixture with several child shapes may be reported more
  // than once, which only costs time, since Sweep keeps the smallest result.
  bool ReportFixture(b2Fixture* f) override {
    if (f->GetBody() != self_ && !f->IsSensor()) found.push_back(f);
    return true;
  }
  std::vector<b2Fixture*> found;

 private:
  b2Body* self_;
};

// Start and end are the same, so the body stands still over the whole interval. Other bodies are
// therefore treated as fixed during a sweep, whatever their own velocity.
b2Sweep Still(const b2Body& b) {
  b2Sweep s;
  s.localCenter = b.GetLocalCenter();
  s.c0 = s.c = b.GetWorldCenter();
  s.a0 = s.a = b.GetAngle();
  s.alpha0 = 0;
  return s;
}

}  // namespace

// Looks along the straight path of the coming step for the first solid fixture in the way and
// moves the body up to it. The angle stays fixed, and the velocity is the one before Box2D adds
// this step's gravity and forces.
void Rigidbody2D::Sweep(float dt) {
  const b2Vec2 move = dt * body_->GetLinearVelocity();
  b2AABB box;
  box.lowerBound.SetZero();
  box.upperBound.SetZero();
  bool any = false;
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      b2AABB piece;
      f->GetShape()->ComputeAABB(&piece, body_->GetTransform(), i);
      if (any)
        box.Combine(piece);
      else
        box = piece;
      any = true;
    }
  if (!any) return;
  // A move shorter than half the body's narrowest extent cannot carry it
  // past anything it would not already overlap.
  const b2Vec2 size = box.upperBound - box.lowerBound;
  // A body whose box is 1 by 0.4 is swept only when it moves more than 0.2 in the step. One at
  // rest always stops here.
  if (move.Length() <= 0.5f * std::min(size.x, size.y)) return;
  b2AABB swept = box;
  // Taking the minimum and maximum per axis covers both the start and the end of the move,
  // whichever way it goes.
  swept.lowerBound = b2Min(box.lowerBound, box.lowerBound + move);
  swept.upperBound = b2Max(box.upperBound, box.upperBound + move);
  SweepQuery query(body_);
  body_->GetWorld()->QueryAABB(&query, swept);
  // The world's own filter is asked, so the sweep does not stop at fixtures the body is allowed to
  // pass through.
  b2ContactFilter* filter = body_->GetWorld()->GetContactManager().m_contactFilter;
  b2TOIInput input;
  input.sweepA = Still(*body_);
  input.sweepA.c = input.sweepA.c0 + move;
  input.tMax = 1;
  float first = 1;
  for (b2Fixture* mine = body_->GetFixtureList(); mine; mine = mine->GetNext()) {
    if (mine->IsSensor()) continue;
    for (b2Fixture* other : query.found) {
      if (filter && !filter->ShouldCollide(mine, other)) continue;
      input.sweepB = Still(*other->GetBody());
      for (int i = 0; i < mine->GetShape()->GetChildCount(); ++i)
        for (int j = 0; j < other->GetShape()->GetChildCount(); ++j) {
          input.proxyA.Set(mine->GetShape(), i);
          input.proxyB.Set(other->GetShape(), j);
          b2TOIOutput out;
          b2TimeOfImpact(&out, &input);
          // Fractions of the move, 0 to 1, of which the smallest wins. A pair that already
          // overlaps at the start has another state and does not shorten the move.
          if (out.state == b2TOIOutput::e_touching) first = std::min(first, out.t);
        }
    }
  }
  // Moved to where it touches, the step finds the contact there and solves it.
  if (first < 1) body_->SetTransform(body_->GetPosition() + first * move, body_->GetAngle());
}

// The saved velocity replaces whatever the step left, so a push received during a move is dropped.
// Move and turn are handled apart: after MovePosition alone, the spin keeps what the step gave it.
void Rigidbody2D::EndStep() {
  if (moveApplied_ && body_)
    body_->SetLinearVelocity({velocityBeforeMove_.x, velocityBeforeMove_.y});
  if (turnApplied_ && body_) body_->SetAngularVelocity(spinBeforeTurn_);
  moveApplied_ = turnApplied_ = false;
}

// The body's own pose is preferred, since the transform may not have been written yet; without a
// body the transform answers.
Vec2 Rigidbody2D::position() const {
  if (body_) return {body_->GetPosition().x, body_->GetPosition().y};
  return gameObject() ? BodyPose::Read(*transform()).position : Vec2{};
}

float Rigidbody2D::rotation() const {
  if (body_) return body_->GetAngle() * kRad2Deg;
  return gameObject() ? BodyPose::Read(*transform()).angle : 0.0f;
}

void Rigidbody2D::Sleep() {
  if (body_) body_->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

// Without a body it counts as awake.
bool Rigidbody2D::IsSleeping() const {
  return body_ ? !body_->IsAwake() : false;
}

}  // namespace inkway
