/*
 * Reduces Box2D's fixture contacts to one begin event per collider pair. BeginContact and
 * EndContact count the touching pieces in a table, EndStep drops the pairs left at zero, and
 * TakeEvents hands over the recorded events and leaves the buffer empty.
 */
#include "engine/physics/ContactBuffer.h"

namespace inkway {

namespace {
Handle ColliderOf(b2Fixture* f) {
  return Handle{static_cast<uint64_t>(f->GetUserData().pointer)};
}
Vec2 ToVec(const b2Vec2& v) {
  return {v.x, v.y};
}
}  // namespace

void ContactBuffer::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  const Handle a = ColliderOf(fa), b = ColliderOf(fb);
  if (!a || !b) return;
  // The key ignores the order of the two colliders. If two pieces of a stroke touch the same box,
  // the count reaches 2 but one event is recorded.
  auto [it, inserted] = touching_.try_emplace(Key(a, b), 0);
  it->second++;
  // A pair still in the table, even at zero, has already begun.
  if (!inserted) return;
  ContactEvent e;
  e.a = a;
  e.b = b;
  e.trigger = fa->IsSensor() || fb->IsSensor();
  const b2Body* ba = fa->GetBody();
  const b2Body* bb = fb->GetBody();
  // Triggers have no contact points, so their velocities are taken midway between the two centres
  // of mass.
  b2Vec2 at = 0.5f * (ba->GetWorldCenter() + bb->GetWorldCenter());
  if (!e.trigger && contact->GetManifold()->pointCount > 0) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    e.pointCount = contact->GetManifold()->pointCount;
    for (int i = 0; i < e.pointCount; ++i) e.points[i] = ToVec(wm.points[i]);
    // Box2D's normal points from fixture A to fixture B, which matches the order of e.a and e.b.
    e.normal = ToVec(wm.normal);
    at = wm.points[0];
  }
  e.velocityA = ToVec(ba->GetLinearVelocityFromWorldPoint(at));
  e.velocityB = ToVec(bb->GetLinearVelocityFromWorldPoint(at));
  events_.push_back(e);
}

void ContactBuffer::EndContact(b2Contact* contact) {
  const Handle a = ColliderOf(contact->GetFixtureA()), b = ColliderOf(contact->GetFixtureB());
  if (!a || !b) return;
  auto it = touching_.find(Key(a, b));
  if (it != touching_.end() && it->second > 0) it->second--;
}

void ContactBuffer::EndStep() {
  for (auto it = touching_.begin(); it != touching_.end();)
    it = it->second <= 0 ? touching_.erase(it) : std::next(it);
}

std::vector<ContactEvent> ContactBuffer::TakeEvents() {
  std::vector<ContactEvent> out;
  out.swap(events_);
  return out;
}

}  // namespace inkway
