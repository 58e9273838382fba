#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"

class b2World;
class b2Body;

namespace inkway {

class Engine;
class Scene;
class GameObject;
class Rigidbody2D;
class WheelJoint2D;
class ContactBuffer;
class LayerContactFilter;
class DestructionListener;

// The one Box2D world of the game. Bodies and colliders find it through
// Current() when they wake; the app makes one, attaches it to the engine and
// keeps it alive for as long as the engine runs frames.
//
// A step, in order: joints made for bodies that now exist, physics moves
// turned into one-step velocities, the Box2D step, those velocities given
// back, every moving body's pose written to its transform (parents before
// children). Contacts that began during the step wait in a buffer until
// DispatchContacts, so handlers may destroy objects, change body types or
// add colliders freely.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld* Current() { return current_; }
  static void SetCurrent(PhysicsWorld* w) { current_ = w; }

  // Makes this world current, steps it in the engine's fixed step,
  // dispatches contacts after it, and follows layer changes in its scene.
  void Attach(Engine& engine);
  // Follows layer changes of this scene's objects (Attach does this).
  void ConnectScene(Scene& scene);

  void Step(float dt);
  void DispatchContacts();
  // Step then dispatch: what one fixed step of the engine does.
  void Simulate(float dt) {
    Step(dt);
    DispatchContacts();
  }

  Vec2 gravity() const;
  void SetGravity(Vec2 g);
  int velocityIterations = 8;
  int positionIterations = 3;

  // Contact begins buffered and not yet dispatched.
  size_t pendingContacts() const;
  int bodyCount() const;

  // Layer change of one object: its colliders' fixtures are refiltered.
  void OnLayerChanged(GameObject& go);
  // Matrix change: every fixture on either layer is refiltered.
  void RefilterLayers(int layer1, int layer2);

  // For the physics layer itself (and benchmarks): the Box2D world, and the
  // static body that carries colliders without a rigid body of their own.
  b2World* native() { return world_.get(); }
  b2Body* groundBody() { return ground_; }
  float lastStep() const { return lastDt_; }
  // Never the same for two worlds of one process.
  uint64_t serial() const { return serial_; }

 private:
  friend class Rigidbody2D;
  friend class WheelJoint2D;
  void AddBody(Rigidbody2D* rb);
  void BodyOrderChanged() { orderDirty_ = true; }
  void AddJoint(WheelJoint2D* j);
  void SortBodies();
  void WriteBack();

  static inline PhysicsWorld* current_ = nullptr;
  std::unique_ptr<ContactBuffer> contacts_;
  std::unique_ptr<LayerContactFilter> filter_;
  std::unique_ptr<DestructionListener> destruction_;
  std::unique_ptr<b2World> world_;
  b2Body* ground_ = nullptr;
  std::vector<Ref<Rigidbody2D>> bodies_;  // parents before children once sorted
  std::vector<int> parentIndex_;          // nearest body above, -1 for none
  std::vector<Ref<WheelJoint2D>> joints_;
  bool orderDirty_ = true;
  float lastDt_ = 0.02f;
  uint64_t serial_;
  static inline uint64_t nextSerial_ = 1;
};

}  // namespace inkway
