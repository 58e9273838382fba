/*
 * Keeps at most one Box2D wheel joint between this object's body and the connected one. Refresh
 * does the central work: it finds the connected body, drops a joint whose bodies no longer match,
 * creates one once both bodies exist, then fits the spring to their masses. Anchors, axis and
 * collision are read only at creation, so their setters destroy the joint before calling Refresh,
 * while motor changes go straight to the live joint. A null joint_ means none exists.
 */
#include "engine/physics/WheelJoint2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace inkway {

WheelJoint2D::WheelJoint2D() = default;

Rigidbody2D* WheelJoint2D::connectedBody() const {
  return connectedBody_.Get();
}

WheelJoint2D::~WheelJoint2D() {
  DestroyJoint();
}

void WheelJoint2D::OnActivated() {
  if (auto* w = PhysicsWorld::Current()) w->AddJoint(this);
  // The connected body may not be active yet; Refresh then returns without a joint and a later
  // call makes it.
  Refresh();
}

void WheelJoint2D::OnDeactivated() {
  DestroyJoint();
}

void WheelJoint2D::OnDestroyed() {
  DestroyJoint();
}

void WheelJoint2D::DestroyJoint() {
  // joint_ is cleared below, so deactivation, destruction and the destructor can each call this
  // and only the first has an effect.
  if (!joint_) return;
  joint_->GetBodyA()->GetWorld()->DestroyJoint(joint_);
  joint_ = nullptr;
}

void WheelJoint2D::Refresh() {
  if (!gameObject() || IsDestroying() || !createdCalled() || !isActiveAndEnabled()) {
    DestroyJoint();
    return;
  }
  // The path is looked up only while no body is set, so a failed lookup is tried again at the next
  // Refresh. A match under the parent wins over one under this object.
  if (!connectedBody_ && !connectedPath_.empty()) {
    Transform* t = transform()->parent() ? transform()->parent()->Find(connectedPath_) : nullptr;
    if (!t) t = transform()->Find(connectedPath_);
    if (t) connectedBody_ = t->gameObject()->GetComponent<Rigidbody2D>();
  }
  Rigidbody2D* rbA = gameObject()->GetComponent<Rigidbody2D>();
  Rigidbody2D* rbB = connectedBody_.Get();
  b2Body* a = rbA ? rbA->EnsureBody() : nullptr;
  b2Body* b = rbB && rbB->gameObject()->activeInHierarchy() ? rbB->EnsureBody() : nullptr;
  // This also covers a body that has gone: b is null then, the joint is dropped, and the next line
  // returns.
  if (joint_ && (joint_->GetBodyA() != a || joint_->GetBodyB() != b)) DestroyJoint();
  if (!a || !b || a == b) return;
  if (!joint_) {
    const Vec2 anchorWorld = transform()->TransformPoint(Vec3(anchor_)).xy();
    Vec2 anchorB = anchorWorld;
    if (autoConfigure_)
      connectedAnchor_ = rbB->transform()->InverseTransformPoint(Vec3(anchorWorld)).xy();
    else
      anchorB = rbB->transform()->TransformPoint(Vec3(connectedAnchor_)).xy();
    b2WheelJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA = a->GetLocalPoint({anchorWorld.x, anchorWorld.y});
    def.localAnchorB = b->GetLocalPoint({anchorB.x, anchorB.y});
    // The default 90 degrees gives the axis (0, 1), and 0 would give (1, 0).
    const float ang = suspension_.angle * kDeg2Rad;
    def.localAxisA = {std::cos(ang), std::sin(ang)};
    def.collideConnected = enableCollision_;
    def.userData.pointer = static_cast<uintptr_t>(GetHandle().id);
    joint_ = static_cast<b2WheelJoint*>(a->GetWorld()->CreateJoint(&def));
    // No mass is negative, so -1 makes ApplySpring compute the new joint's spring.
    springMassA_ = springMassB_ = -1.0f;
    ApplyMotor();
  }
  ApplySpring();
}

void WheelJoint2D::ApplySpring() {
  if (!joint_) return;
  const float ma = joint_->GetBodyA()->GetMass(), mb = joint_->GetBodyB()->GetMass();
  if (ma == springMassA_ && mb == springMassB_) return;
  springMassA_ = ma;
  springMassB_ = mb;
  if (suspension_.frequency <= 0.0f) {
    // No spring: the wheel is held rigidly at its anchor.
    joint_->SetStiffness(0.0f);
    joint_->SetDamping(0.0f);
    joint_->SetLimits(0.0f, 0.0f);
    joint_->EnableLimit(true);
    return;
  }
  // Lifts the limit that an earlier rigid setting may have left on.
  joint_->EnableLimit(false);
  float stiffness = 0.0f, damping = 0.0f;
  // Stiffness depends on both masses: 3 kg and 1 kg act as 0.75 kg, which at 2 Hz needs about 118
  // N/m.
  b2LinearStiffness(stiffness, damping, suspension_.frequency, suspension_.dampingRatio,
                    joint_->GetBodyA(), joint_->GetBodyB());
  joint_->SetStiffness(stiffness);
  joint_->SetDamping(damping);
}

void WheelJoint2D::ApplyMotor() {
  if (!joint_) return;
  joint_->EnableMotor(useMotor_);
  joint_->SetMotorSpeed(motor_.motorSpeed * kDeg2Rad);
  joint_->SetMaxMotorTorque(motor_.maxMotorTorque);
  // Box2D does not solve a sleeping body, so the wheel is woken for the motor to act.
  if (useMotor_) joint_->GetBodyB()->SetAwake(true);
}

void WheelJoint2D::SetConnectedBody(Rigidbody2D* rb) {
  connectedBody_ = rb;
  DestroyJoint();
  Refresh();
}

void WheelJoint2D::SetConnectedBodyPath(std::string path) {
  connectedPath_ = std::move(path);
  // A body still set here would make Refresh skip the new path.
  connectedBody_.Reset();
  DestroyJoint();
  Refresh();
}

void WheelJoint2D::SetAnchor(Vec2 a) {
  anchor_ = a;
  DestroyJoint();
  Refresh();
}

void WheelJoint2D::SetConnectedAnchor(Vec2 a) {
  connectedAnchor_ = a;
  // Left on, it would make Refresh overwrite the given anchor.
  autoConfigure_ = false;
  DestroyJoint();
  Refresh();
}

void WheelJoint2D::SetAutoConfigureConnectedAnchor(bool on) {
  autoConfigure_ = on;
  DestroyJoint();
  Refresh();
}

void WheelJoint2D::SetEnableCollision(bool on) {
  enableCollision_ = on;
  DestroyJoint();
  Refresh();
}

void WheelJoint2D::SetSuspension(JointSuspension2D s) {
  const bool axisChanged = s.angle != suspension_.angle;
  suspension_ = s;
  // The masses may be unchanged, so forgetting them is what gets a new frequency or damping
  // applied.
  springMassA_ = springMassB_ = -1.0f;
  if (axisChanged) DestroyJoint();
  Refresh();
}

void WheelJoint2D::SetMotor(JointMotor2D m) {
  motor_ = m;
  useMotor_ = true;
  ApplyMotor();
}

void WheelJoint2D::SetUseMotor(bool on) {
  useMotor_ = on;
  ApplyMotor();
}

float WheelJoint2D::jointSpeed() const {
  return joint_ ? joint_->GetJointAngularSpeed() * kRad2Deg : 0.0f;
}

float WheelJoint2D::jointTranslation() const {
  return joint_ ? joint_->GetJointTranslation() : 0.0f;
}

}  // namespace inkway
