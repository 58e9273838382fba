#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class b2WheelJoint;

namespace inkway {

class Rigidbody2D;

// Motor speeds are in degrees per second, counter-clockwise positive, here
// and everywhere the engine takes one: a wheel driven at a negative speed
// turns clockwise and rolls a car to the right. Torque is in newton metres.
struct JointMotor2D {
  float motorSpeed = 0.0f;
  float maxMotorTorque = 10000.0f;
};

struct JointSuspension2D {
  float dampingRatio = 0.7f;
  float frequency = 2.0f;  // hertz; 0 makes the suspension rigid
  float angle = 90.0f;     // degrees, in the frame of this joint's body: 90 is its up
};

// Holds the connected body (a wheel) on a spring along the suspension axis
// and lets it turn freely, or driven by the motor. Lives on the object of the
// car body's Rigidbody2D. The Box2D joint is made at the first step when
// both bodies exist.
class WheelJoint2D : public Component {
 public:
  WheelJoint2D();
  ~WheelJoint2D() override;
  const char* TypeName() const override { return "WheelJoint2D"; }

  Rigidbody2D* connectedBody() const;
  void SetConnectedBody(Rigidbody2D* rb);
  // For templates: the connected object by path from this object's parent,
  // else from this object, looked up when the joint wakes.
  void SetConnectedBodyPath(std::string path);
  // In this object's own coordinates.
  Vec2 anchor() const { return anchor_; }
  void SetAnchor(Vec2 a);
  // In the connected object's own coordinates; worked out from anchor when
  // the joint is made while autoConfigureConnectedAnchor is on.
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vec2 a);
  bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
  void SetAutoConfigureConnectedAnchor(bool on);
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool on);

  JointSuspension2D suspension() const { return suspension_; }
  void SetSuspension(JointSuspension2D s);
  JointMotor2D motor() const { return motor_; }
  // Giving a motor switches the motor on.
  void SetMotor(JointMotor2D m);
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool on);

  // Degrees per second of the wheel relative to this body; 0 before the joint exists.
  float jointSpeed() const;
  float jointTranslation() const;
  bool created() const { return joint_ != nullptr; }

  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;

 private:
  friend class PhysicsWorld;
  friend class DestructionListener;
  // Makes the Box2D joint when both bodies exist; keeps its stiffness in
  // step with the bodies' masses.
  void Refresh();
  void DestroyJoint();
  void ApplyMotor();
  void ApplySpring();

  b2WheelJoint* joint_ = nullptr;
  Ref<Rigidbody2D> connectedBody_;
  std::string connectedPath_;
  Vec2 anchor_{};
  Vec2 connectedAnchor_{};
  bool autoConfigure_ = true;
  bool enableCollision_ = false;
  JointSuspension2D suspension_;
  JointMotor2D motor_;
  bool useMotor_ = false;
  // The two masses the stiffness was worked out for.
  float springMassA_ = -1.0f, springMassB_ = -1.0f;
};

}  // namespace inkway
