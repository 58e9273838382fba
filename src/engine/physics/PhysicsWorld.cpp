/*
 * Runs a Box2D world in step with the scene: Step advances the simulation and writes poses to
 * transforms, and DispatchContacts later turns the buffered contacts into component callbacks.
 * Bodies and joints are held as Refs, so a destroyed one leaves an empty entry that a later step
 * prunes. Box2D objects carry their component's handle as user data, which is resolved through
 * ObjectRegistry on the way back. The order of bodies_, parentIndex_ and orderDirty_ belong
 * together: a new body or a hierarchy change sets the flag, and the next step sorts again.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/BodyPose.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactBuffer.h"
#include "engine/physics/DestructionListener.h"
#include "engine/physics/LayerContactFilter.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace inkway {

namespace {

// Asked again for each side of each event, so a handler on the first side that disables or
// destroys a collider also silences the second side.
bool Live(const Collider2D* c) {
  return c && !c->IsDestroying() && !c->gameObject()->IsDestroying() && c->isActiveAndEnabled();
}

// Every component of the collider's object, then of its body's object when
// that is another one. Taken as handles: handlers may add or remove components.
std::vector<Ref<Component>> Receivers(const Collider2D& c) {
  std::vector<Ref<Component>> out;
  auto add = [&](const GameObject* go) {
    for (auto& comp : go->components())
      if (!comp->IsDestroying()) out.emplace_back(comp.get());
  };
  add(c.gameObject());
  if (Rigidbody2D* rb = c.attachedRigidbody(); rb && rb->gameObject() != c.gameObject())
    add(rb->gameObject());
  return out;
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : contacts_(std::make_unique<ContactBuffer>()),
      filter_(std::make_unique<LayerContactFilter>()),
      destruction_(std::make_unique<DestructionListener>()),
      serial_(nextSerial_++) {
  const Vec2 g = Physics2D::gravity();
  world_ = std::make_unique<b2World>(b2Vec2(g.x, g.y));
  // Sub-stepping every piece of a long scribbled stroke against the ground
  // took seconds a step, and nothing here moves far enough in one step to
  // pass through a wall or the ground.
  world_->SetContinuousPhysics(false);
  // Box2D keeps plain pointers to these three objects. They are declared before world_ in the
  // class, so they are still there when the world is destroyed.
  world_->SetContactListener(contacts_.get());
  world_->SetContactFilter(filter_.get());
  world_->SetDestructionListener(destruction_.get());
  b2BodyDef def;
  def.type = b2_staticBody;
  ground_ = world_->CreateBody(&def);
}

PhysicsWorld::~PhysicsWorld() {
  // Components outlive the world when the scene goes later: they must not
  // touch Box2D objects that are about to vanish.
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
    // A collider is met once per fixture, so one with five fixtures gets ForgetFixtures five
    // times; that call has to bear repetition.
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
      if (auto* c =
              static_cast<Collider2D*>(ObjectRegistry::Resolve(Handle{f->GetUserData().pointer})))
        c->ForgetFixtures();
    if (auto* rb =
            static_cast<Rigidbody2D*>(ObjectRegistry::Resolve(Handle{b->GetUserData().pointer})))
      rb->ForgetWorld();
  }
  for (b2Joint* j = world_->GetJointList(); j; j = j->GetNext())
    if (auto* wj =
            static_cast<WheelJoint2D*>(ObjectRegistry::Resolve(Handle{j->GetUserData().pointer})))
      wj->joint_ = nullptr;
  // The listeners come off before the world goes, so nothing in the teardown can call into them.
  world_->SetContactListener(nullptr);
  world_->SetDestructionListener(nullptr);
  world_.reset();
  // Another world may have been made current since, and that one must stay.
  if (current_ == this) current_ = nullptr;
}

// The hooks capture this and are not taken out again, so the world must outlive the engine's
// frames. Each hook checks current_, so a world that has been replaced idles. A second Attach to
// the same engine would add a second pair of hooks and step twice per fixed step.
void PhysicsWorld::Attach(Engine& engine) {
  SetCurrent(this);
  ConnectScene(engine.scene());
  engine.fixedStep.push_back([this](float dt) {
    if (current_ == this) Step(dt);
  });
  engine.afterFixedStep.push_back([this] {
    if (current_ == this) DispatchContacts();
  });
}

// Replaces the handler the scene had before, so a scene reports its layer changes to one world at
// a time.
void PhysicsWorld::ConnectScene(Scene& scene) {
  scene.onLayerChanged = [this](GameObject& go) {
    if (current_ == this) OnLayerChanged(go);
  };
}

Vec2 PhysicsWorld::gravity() const {
  const b2Vec2 g = world_->GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 g) {
  world_->SetGravity({g.x, g.y});
}

size_t PhysicsWorld::pendingContacts() const {
  return contacts_->pending();
}

// The ground body is included, so a world without rigid bodies reports 1.
int PhysicsWorld::bodyCount() const {
  return world_->GetBodyCount();
}

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
  bodies_.emplace_back(rb);
  orderDirty_ = true;
}

// A joint that asks twice is listed once; otherwise it would be refreshed twice a step.
void PhysicsWorld::AddJoint(WheelJoint2D* j) {
  for (auto& r : joints_)
    if (r == j) return;
  joints_.emplace_back(j);
}

// Drops entries without a native body first, since the sort dereferences every one left. Depth
// counts all transforms above, not just bodies: a root has 0 and its grandchild 2. An ancestor is
// therefore always shallower and comes earlier, and the stable sort keeps bodies of equal depth in
// their previous order.
void PhysicsWorld::SortBodies() {
  std::erase_if(bodies_, [](const Ref<Rigidbody2D>& r) { return !r || !r->native(); });
  auto depth = [](Rigidbody2D* rb) {
    int d = 0;
    for (const Transform* t = rb->transform()->parent(); t; t = t->parent()) ++d;
    return d;
  };
  std::stable_sort(bodies_.begin(), bodies_.end(),
                   [&](const Ref<Rigidbody2D>& a, const Ref<Rigidbody2D>& b) {
                     return depth(a.Get()) < depth(b.Get());
                   });
  parentIndex_.assign(bodies_.size(), -1);
  for (size_t i = 0; i < bodies_.size(); ++i) {
    const Transform* p = bodies_[i]->transform()->parent();
    // The search starts at the parent, so a body cannot find itself.
    Rigidbody2D* above = p ? p->gameObject()->GetComponentInParent<Rigidbody2D>(true) : nullptr;
    // Only earlier entries are searched, because an ancestor sorts before its descendants. If the
    // body above is not in the list, the index stays -1.
    for (size_t j = 0; above && j < i; ++j)
      if (bodies_[j] == above) parentIndex_[i] = static_cast<int>(j);
  }
  orderDirty_ = false;
}

void PhysicsWorld::Step(float dt) {
  // Nothing may run for a zero dt, since BeginStep divides by it. Pending moves simply wait for
  // the next real step.
  if (dt <= 0) return;
  lastDt_ = dt;
  std::erase_if(joints_, [](const Ref<WheelJoint2D>& r) { return !r; });
  for (auto& j : joints_) j->Refresh();
  if (orderDirty_) SortBodies();
  for (auto& rb : bodies_)
    if (rb) rb->BeginStep(dt);
  world_->Step(dt, velocityIterations, positionIterations);
  for (auto& rb : bodies_)
    if (rb) rb->EndStep();
  contacts_->EndStep();
  WriteBack();
}

void PhysicsWorld::WriteBack() {
  // parentIndex_ holds positions in bodies_, so a change since the sort in Step must be settled
  // before it is used.
  if (orderDirty_) SortBodies();
  std::vector<char> written(bodies_.size(), 0);
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody2D* rb = bodies_[i].Get();
    if (!rb || !rb->native()) continue;
    const b2Body* b = rb->native();
    const bool moved = b->IsEnabled() && b->GetType() != b2_staticBody && b->IsAwake();
    // Writing a parent's transform carries its children along, so a child that did not move must
    // be written too to stay where Box2D has it. With a moving body at index 0 and a sleeping one
    // below it at index 3, written[0] is 1 and entry 3 is written as well, which in turn passes on
    // to bodies below that.
    const bool parentMoved = parentIndex_[i] >= 0 && written[static_cast<size_t>(parentIndex_[i])];
    if (!moved && !parentMoved) continue;
    written[i] = 1;
    BodyPose::Write(*rb->transform(),
                    {{b->GetPosition().x, b->GetPosition().y}, b->GetAngle() * kRad2Deg});
  }
}

void PhysicsWorld::DispatchContacts() {
  // The events are moved into a local list first, so whatever handlers do to the buffer cannot
  // disturb this loop.
  const std::vector<ContactEvent> events = contacts_->TakeEvents();
  for (const ContactEvent& e : events) {
    for (int side = 0; side < 2; ++side) {
      const Handle ownH = side == 0 ? e.a : e.b;
      const Handle otherH = side == 0 ? e.b : e.a;
      auto* own = static_cast<Collider2D*>(ObjectRegistry::Resolve(ownH));
      auto* other = static_cast<Collider2D*>(ObjectRegistry::Resolve(otherH));
      if (!Live(own) || !Live(other)) continue;
      const std::vector<Ref<Component>> receivers = Receivers(*own);
      Collision2D col;
      if (!e.trigger) {
        col.contactCount = e.pointCount;
        // Both values are seen from the receiving side: the normal points towards it, and the
        // velocity is the other's minus its own. If a moves at (3, 0) and b rests, a's side gets
        // (-3, 0) and b's side gets (3, 0).
        const Vec2 towardsOwn = side == 0 ? -e.normal : e.normal;
        for (int i = 0; i < e.pointCount; ++i) col.contacts[i] = {e.points[i], towardsOwn};
        col.relativeVelocity = side == 0 ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
      }
      for (const Ref<Component>& r : receivers) {
        // A handler may have destroyed either collider at once.
        own = static_cast<Collider2D*>(ObjectRegistry::Resolve(ownH));
        other = static_cast<Collider2D*>(ObjectRegistry::Resolve(otherH));
        // A lost collider ends this side of the event, while a lost component below only skips
        // itself.
        if (!own || !other) break;
        Component* c = r.Get();
        if (!c || c->IsDestroying()) continue;
        if (e.trigger) {
          c->OnTriggerEnter(*other);
        } else {
          // Filled in again for every receiver, because an earlier handler may have given the
          // other collider a different body.
          col.collider = other;
          col.otherCollider = own;
          col.rigidbody = other->attachedRigidbody();
          col.gameObject = other->gameObject();
          col.transform = other->transform();
          c->OnCollisionBegin(col);
        }
      }
    }
  }
}

void PhysicsWorld::OnLayerChanged(GameObject& go) {
  for (Collider2D* c : go.GetComponents<Collider2D>()) c->ApplyLayer();
}

// Refilter flags a fixture's contacts for filtering and touches its proxies, so forbidden contacts
// go and newly allowed pairs are found, both in the next world step.
void PhysicsWorld::RefilterLayers(int layer1, int layer2) {
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      const int l = LayerContactFilter::LayerOf(f);
      if (l == layer1 || l == layer2) f->Refilter();
    }
}

}  // namespace inkway
