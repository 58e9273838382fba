/*
 * Takes a car through holding, driving, crashing and restoring. Start records the local positions
 * of body and wheels, and Reset puts them back and holds the car still; Move(true) releases it,
 * after which FixedUpdate feeds speed and a ramped torque to the wheel joints. A brick contact at
 * too steep a tilt leads to Explosion, which hides the car and leaves a delayed callback to report
 * the loss. The isMove flag gates both the driving and the brick test, so a held car does neither.
 */
#include "game/vehicles/CarController.h"

#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/audio/SoundController.h"
#include "game/audio/SoundIds.h"
#include "game/common/IGameFlow.h"
#include "game/common/TweenControl.h"
#include "game/obstacles/Bullets.h"
#include "game/ui/UIController.h"

namespace inkway::game {

bool CarController::IsEnemy() const {
  Transform* parent = transform()->parent();
  return parent && parent->gameObject()->CompareTag("car_enemy");
}

// The smoke flips in y and the explosion in x; false puts both scales back to 1, so callers clear
// first and then mirror if needed.
void CarController::MirrorEffects(bool mirrored) {
  if (smoke) smoke->transform()->SetLocalScale(mirrored ? Vec3{1, -1, 1} : Vec3{1, 1, 1});
  if (fx_explosion)
    fx_explosion->transform()->SetLocalScale(mirrored ? Vec3{-1, 1, 1} : Vec3{1, 1, 1});
}

void CarController::Start() {
  posBegin = transform()->localPosition();
  if (rbFrontWheel) posFrontWheelBegin = rbFrontWheel->transform()->localPosition();
  if (rbBackWheel) posBackWheelBegin = rbBackWheel->transform()->localPosition();
  if (IsEnemy()) {
    MirrorEffects(false);
    // A negative x scale marks a mirrored car, so its speed turns negative. FixedUpdate negates
    // once more: a speedCar of 5 is stored as -5 and reaches the motors as 5.
    if (transform()->parent()->localScale().x < 0) {
      SetSpeedF(-GameFlow().speedCar());
      MirrorEffects(true);
    }
  }
  TweenControl::GetInstance()->DelayCall(transform(), 0.1f,
                                         {this, [this] {
                                            Reset();
                                            // Reset zeroes the world rotation; this then zeroes
                                            // the local one, so under a turned parent the body
                                            // ends up aligned with that parent.
                                            transform()->SetLocalEulerAngles({0, 0, 0});
                                          }});
}

// Each call advances the step count, so call it once per physics step. With 0.02 s steps, a 1 s
// ramp and a torque of 100, step 1 gives 2, step 25 gives 50 and step 50 onwards gives 100. A ramp
// of zero or less returns full torque before the division.
float CarController::RampedTorque() {
  const float driven = static_cast<float>(++drivenSteps_) * Time::fixedDeltaTime();
  if (torqueRampSeconds <= 0 || driven >= torqueRampSeconds) return torqueF();
  return torqueF() * driven / torqueRampSeconds;
}

void CarController::FixedUpdate() {
  if (!isMove) return;
  const float torque = RampedTorque();
  if (TractionFront && frontwheel) {
    motorFront.motorSpeed = -speedF();
    motorFront.maxMotorTorque = torque;
    frontwheel->SetMotor(motorFront);
  }
  if (TractionBack && backwheel) {
    motorBack.motorSpeed = -speedF();
    motorBack.maxMotorTorque = torque;
    backwheel->SetMotor(motorBack);
  }
}

// Reads the scale two levels up, where Start reads the parent's; a missing level counts as
// unmirrored.
void CarController::SetDirection() {
  MirrorEffects(false);
  Transform* parent = transform()->parent();
  Transform* start = parent ? parent->parent() : nullptr;
  if (start && start->localScale().x < 0) {
    SetSpeedF(-GameFlow().speedCar());
    MirrorEffects(true);
  }
}

void CarController::OnCollisionBegin(const Collision2D& collision) {
  if (collision.gameObject && collision.gameObject->GetComponent<Bullets>())
    ballHitAt_ = Time::time();
  if (!isMove || isFinish || !collision.gameObject || !collision.gameObject->CompareTag("brick"))
    return;
  if (!gameObject()->activeInHierarchy()) return;
  // For a turn about z alone this component is the sine of half the angle, so the limits of -0.55
  // and 0.7 lie near -67 and 89 degrees.
  if (TiltTooFar(transform()->rotation().z)) Explosion(ResetReason::Tipped);
}

void CarController::Move(bool value) {
  if (value) {
    if (rb) rb->SetBodyType(RigidbodyType2D::Dynamic);
    isMove = true;
    drivenSteps_ = 0;
    if (smoke) smoke->SetActive(true);
    SoundController::Instance()->PlaySound(sound::kCarStart);
  } else {
    // isMove stays as it was on this path; StopMove clears it, so Reset calls both.
    if (rb) rb->SetBodyType(RigidbodyType2D::Static);
    if (smoke) smoke->SetActive(false);
  }
  if (rbFrontWheel) rbFrontWheel->SetFreezeRotation(!value);
  if (rbBackWheel) rbBackWheel->SetFreezeRotation(!value);
}

void CarController::StopMove() {
  if (backwheel) backwheel->SetUseMotor(false);
  if (frontwheel) frontwheel->SetUseMotor(false);
  motorFront.motorSpeed = 0;
  motorBack.motorSpeed = 0;
  isMove = false;
}

void CarController::Reset() {
  transform()->SetLocalPosition(posBegin);
  if (rbFrontWheel) rbFrontWheel->transform()->SetLocalPosition(posFrontWheelBegin);
  if (rbBackWheel) rbBackWheel->transform()->SetLocalPosition(posBackWheelBegin);
  transform()->SetEulerAngles({0, 0, 0});
  Move(false);
  isFinish = false;
  gameObject()->SetActive(true);
  StopMove();
}

void CarController::Explosion(ResetReason reason) {
  // Two deadly contacts in one step must not blow the car up twice: the
  // second would schedule a second level reset.
  if (!gameObject()->activeSelf()) return;
  GameObject* fx = fx_explosion ? fx_explosion->gameObject() : nullptr;
  // Switched off first so that the later SetActive(true) is a real change, made once the effect
  // stands at the car's position.
  if (fx) fx->SetActive(false);
  UIController::Instance()->Vibrate();
  SoundController::Instance()->PlaySound(sound::kCarExplosion);
  float delay = fx_explosion ? fx_explosion->main.duration : 0;
  if (fx) fx->transform()->SetPosition(transform()->position());
  if (fx) fx->SetActive(true);
  gameObject()->SetActive(false);
  const bool enemy = IsEnemy();
  // A recent ball strike overrides the reason passed in: struck at 10.0, a loss at 12.5 becomes
  // CannonBall, while one at 13.0 keeps its own reason.
  if (Time::time() - ballHitAt_ < 3.0f) reason = ResetReason::CannonBall;
  if (!enemy) UIController::Instance()->BlockInput(true);
  TweenControl::GetInstance()->DelayCall(transform(), delay,
                                         {this, [this, enemy, reason] {
                                            if (fx_explosion)
                                              fx_explosion->gameObject()->SetActive(false);
                                            if (!enemy) GameFlow().ResetLostLevel(reason);
                                          }});
}

}  // namespace inkway::game
