#pragma once
#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class b2Body;

namespace inkway {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

// A body's mass, its centre in the body's own frame, and its rotational
// inertia about that centre.
struct MassData2D {
  float mass = 0.0f;
  Vec2 center{};
  float inertia = 0.0f;
};

// A Box2D body that follows its object's transform. Settings may be made at
// any time, before the body exists too. Moving the transform by code
// teleports the body (and every body below it); each step the body writes
// its pose back. Angles are degrees, counter-clockwise.
class Rigidbody2D : public Component {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;
  const char* TypeName() const override { return "Rigidbody2D"; }

  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D t);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
  // True gives a kinematic body, false a dynamic one.
  void SetIsKinematic(bool on) {
    SetBodyType(on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
  }

  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float s);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool on);
  float drag() const { return drag_; }
  void SetDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  // A fast body (a shot) that is swept before each step: it is moved on to
  // where it first meets a solid collider on its way, so the step solves
  // that collision instead of letting it pass through a car or a wall in
  // one go. The world's own continuous collision is off for every body.
  bool continuous() const { return continuous_; }
  void SetContinuous(bool on) { continuous_ = on; }
  // A body that is not simulated has no contacts and does not move.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool on);

  // Moves the centre of mass to a point in the body's own frame, keeping the
  // colliders' mass and the turning inertia about the centre; it holds
  // whatever colliders come and go. Unset, the colliders' centroid is the
  // centre. A mass given by hand (SetMassData) wins over it.
  void SetCenterOfMass(std::optional<Vec2> local);
  std::optional<Vec2> centerOfMass() const { return centerOfMass_; }
  // The centre of mass in the body's own frame, as the physics uses it.
  Vec2 localCenterOfMass() const;

  // Kilograms: the sum of the colliders' area times density, whatever the
  // type, unless the mass is given by hand.
  float mass() const;
  // Mass, centre and inertia given by hand replace the colliders' own while
  // the body is dynamic, whatever fixtures come and go; UseAutoMass returns
  // to the colliders'.
  void SetMassData(const MassData2D& m);
  void UseAutoMass();
  bool useAutoMass() const { return !massOverride_; }
  // The mass, centre and inertia the dynamic body has (or would have).
  MassData2D massData() const;

  // While a Reshape lives, changes to the body's colliders and type reach
  // Box2D's broad phase and mass only when it ends: old pieces leave the
  // broad phase once, each new piece enters it once, and the mass is
  // computed once, however many colliders and settings change meanwhile.
  class Reshape {
   public:
    explicit Reshape(Rigidbody2D& rb);
    ~Reshape();
    Reshape(const Reshape&) = delete;
    Reshape& operator=(const Reshape&) = delete;

   private:
    Ref<Rigidbody2D> rb_;
  };
  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  // Degrees per second.
  float angularVelocity() const;
  void SetAngularVelocity(float degPerSec);

  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  // For the next step only the velocity becomes (target - position) / step,
  // then the old velocity returns. The physics carries the move out, so the
  // body meets whatever is in its way as its type decides; it never jumps.
  void MovePosition(Vec2 target);
  // The same for the angle (degrees), the short way round: an animated
  // kinematic plate moved this way pushes what it meets.
  void MoveRotation(float angle);

  // The body's pose (the transform's while no body exists yet).
  Vec2 position() const;
  // Degrees, not wrapped: a body that turned twice reads 720.
  float rotation() const;

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;
  bool IsAwake() const { return !IsSleeping(); }

  // Null until the body exists (the object's first activation with a world).
  b2Body* native() const { return body_; }

  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;
  void OnTransformChanged() override;

 private:
  friend class PhysicsWorld;
  friend class Collider2D;
  friend class WheelJoint2D;
  // Makes the Box2D body if a world exists; colliders call it when they wake
  // before their body does.
  b2Body* EnsureBody();
  void ClaimColliders();
  void TeleportToTransform();
  void ApplyEnabled();
  void ReleaseBody();
  void ForgetWorld();
  // Box2D recomputes the mass from the fixtures whenever they or the type
  // change; a mass given by hand is put back after each.
  void ApplyMass();
  static void ApplyMass(b2Body* body);
  // Physics moves, around the Box2D step.
  void BeginStep(float dt);
  void Sweep(float dt);
  void EndStep();
  void ApplyCenterOfMass();

  b2Body* body_ = nullptr;
  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float gravityScale_ = 1.0f;
  bool freezeRotation_ = false;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool simulated_ = true;
  bool continuous_ = false;
  bool massOverride_ = false;
  MassData2D massData_{};
  int reshaping_ = 0;
  std::optional<Vec2> centerOfMass_;
  bool hasMove_ = false;
  bool moveApplied_ = false;
  Vec2 moveTarget_{};
  Vec2 velocityBeforeMove_{};
  bool hasTurn_ = false;
  bool turnApplied_ = false;
  float turnTarget_ = 0.0f;
  float spinBeforeTurn_ = 0.0f;
};

}  // namespace inkway
