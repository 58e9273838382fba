#pragma once
#include "engine/core/Math.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/common/ResetReason.h"

namespace inkway {
class Rigidbody2D;
class WheelJoint2D;
class ParticleSystem;
class MeshFilter;
}  // namespace inkway

namespace inkway::game {

// A car body on two motorised wheels: held on its start point until the
// level starts, then driven every physics step; explodes, stops and resets.
class CarController : public Component {
 public:
  const char* TypeName() const override { return "CarController"; }

  Ref<Rigidbody2D> rb;
  Ref<WheelJoint2D> frontwheel;
  Ref<Rigidbody2D> rbFrontWheel;
  Ref<WheelJoint2D> backwheel;
  Ref<Rigidbody2D> rbBackWheel;

 private:
  JointMotor2D motorFront;
  JointMotor2D motorBack;
  float _speedF = 0;
  float _torqueF = 0;

 public:
  bool TractionFront = true;
  bool TractionBack = true;
  // The motors reach full torque this long after the car starts driving.
  float torqueRampSeconds = 0;
  bool isMove = false;
  bool isFinish = false;
  Ref<ParticleSystem> fx_explosion;
  Ref<GameObject> smoke;

 private:
  Vec3 posBegin{};
  Vec3 posFrontWheelBegin{};
  Vec3 posBackWheelBegin{};

 public:
  Ref<MeshFilter> mesh;

  virtual float speedF() const { return _speedF; }
  virtual void SetSpeedF(float v) { _speedF = v; }
  virtual float torqueF() const { return _torqueF; }
  virtual void SetTorqueF(float v) { _torqueF = v; }

  const JointMotor2D& frontMotor() const { return motorFront; }
  const JointMotor2D& backMotor() const { return motorBack; }

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionBegin(const Collision2D& collision) override;

  void SetDirection();
  void Move(bool value);
  void StopMove();
  // The reason names the loss on screen if this car's loss resets the level.
  void Explosion(ResetReason reason = ResetReason::Tipped);
  void Reset();

  // True for a car whose root belongs to the level as an enemy.
  bool IsEnemy() const;
  // The tilt the brick contact tests: the z of the body's world rotation.
  static bool TiltTooFar(float quaternionZ) { return quaternionZ < -0.55f || quaternionZ > 0.7f; }

 private:
  void MirrorEffects(bool mirrored);
  // When a cannon ball last struck the car, in scaled seconds; a loss soon
  // after is the ball's doing.
  float ballHitAt_ = -1e9f;
  // Physics steps driven since the last start, for the torque ramp.
  int drivenSteps_ = 0;
  float RampedTorque();
};

}  // namespace inkway::game
