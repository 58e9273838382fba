/*
 * Runs several kinds of obstacle from one type field: finishes and buttons react to triggers,
 * people and thorns to collisions, while springs, cannons and falling thorns wait for Active from
 * the button connected to them. GateOpen guards both contact handlers, and _actived makes a
 * finish, a button or a person react once per attempt. Reset puts an obstacle back to its starting
 * state and reopens that gate; Start runs it once after saving the pose it restores.
 */
#include "game/obstacles/Obstacles.h"

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/audio/SoundController.h"
#include "game/audio/SoundIds.h"
#include "game/common/IGameFlow.h"
#include "game/common/SkeletalAnimationWorld.h"
#include "game/common/TweenControl.h"
#include "game/drawing/DrawController.h"
#include "game/obstacles/Bullets.h"
#include "game/ui/UIController.h"
#include "game/vehicles/CarController.h"

namespace inkway::game {

// The pose and components must be taken before Reset, which writes the pose back and uses the
// components.
void Obstacles::Start() {
  posBegin = transform()->position();
  rotateBegin = transform()->localRotation();
  rb = gameObject()->GetComponent<Rigidbody2D>();
  col = gameObject()->GetComponent<BoxCollider2D>();
  polyCol = gameObject()->GetComponent<PolygonCollider2D>();
  if (FX) fxSkeleton = FX->GetComponent<SkeletalAnimationWorld>();
  Reset();
}

void Obstacles::Reset() {
  transform()->SetPosition(posBegin);
  transform()->SetLocalRotation(rotateBegin);
  // TriggerPeople switches these boxes off, on the person hit and on the finishes.
  if (col) col->SetEnabled(true);
  if (polyCol) polyCol->SetEnabled(true);
  switch (type) {
    case Type::Spring:
      if (fxSkeleton)
        fxSkeleton->SetAnimation(
            isSortSpring ? "Down" : "Up", false, [] {}, nullptr);
      break;
    case Type::Canon:
      // The fired ball must be back in the cannon, or the next attempt has
      // nothing to fire.
      if (bullet) bullet->Restore();
      break;
    case Type::Thorns:
      // Undoes Active, which makes the thorns dynamic so that they fall.
      if (rb) rb->SetBodyType(RigidbodyType2D::Static);
      break;
    case Type::People:
      if (animPeople) {
        GameObject* person = animPeople->gameObject();
        person->SetActive(false);
        person->SetActive(true);
        Transform* parent = person->transform()->parent();
        Log::Info("animPeople : " + (parent ? parent->gameObject()->name() : std::string()));
      }
      break;
    case Type::BtnCanon:
    case Type::BtnSpring:
    case Type::BtnThorns:
      if (fxSkeleton) fxSkeleton->SetAnimation("Off", false, nullptr, nullptr);
      break;
    default:
      break;
  }
  _actived = false;
}

// Contacts before the stroke is released, or after the game is finished, do nothing.
bool Obstacles::GateOpen() const {
  return DrawController::Instance()->drawed && !GameFlow().finish() && !_actived;
}

void Obstacles::OnTriggerEnter(Collider2D& other) {
  if (!GateOpen()) return;
  GameObject* go = other.gameObject();
  if (type == Type::Finish) {
    bool mine = (gameObject()->CompareTag("finish_red") && go->CompareTag("car_red")) ||
                (gameObject()->CompareTag("finish_blue") && go->CompareTag("car_blue"));
    // The wrong colour leaves the gate open, so the right car can still finish here later.
    if (!mine) return;
    UIController::Instance()->Vibrate();
    SoundController::Instance()->PlaySound(sound::kFinish);
    if (auto* car = go->GetComponentInParent<CarController>()) car->isFinish = true;
    _actived = true;
    if (FX) FX->SetActive(true);
    GameFlow().CheckWin();
  } else if (IsButton()) {
    // Any other layer leaves the button ready for a later press.
    if (go->layer() != 8 && go->layer() != 7) return;
    if (objConnect) objConnect->Active();
    if (fxSkeleton) fxSkeleton->SetAnimation("On", false, nullptr, nullptr);
    _actived = true;
  }
}

void Obstacles::OnCollisionBegin(const Collision2D& collision) {
  if (!GateOpen()) return;
  GameObject* other = collision.gameObject;
  if (!other) return;
  if (other->layer() == 8) {
    CarController* car = other->GetComponentInParent<CarController>();
    if (type == Type::People) {
      TriggerPeople();
      _actived = true;
    } else if (type == Type::Thorns && car) {
      car->Explosion(ResetReason::Thorns);
    }
  }
  if ((other->layer() == 7 || other->GetComponent<Obstacles>()) && type == Type::People) {
    TriggerPeople();
    _actived = true;
  }
}

void Obstacles::Active() {
  switch (type) {
    case Type::Spring:
      if (fxSkeleton)
        fxSkeleton->SetAnimation(
            isSortSpring ? "Up" : "Down", false, [] {}, nullptr);
      break;
    case Type::Canon:
      Log::Info("Fire");
      if (bullet) {
        // The ball is moved to the cannon first, then pushed along the cannon's own up direction,
        // so turning the cannon aims the shot.
        bullet->transform()->SetPosition(transform()->position());
        bullet->Fire(transform()->up().xy());
      }
      break;
    case Type::Thorns:
      if (rb) rb->SetBodyType(RigidbodyType2D::Dynamic);
      SoundController::Instance()->PlaySound(sound::kThornsFall);
      break;
    default:
      break;
  }
}

// Plays out a lost attempt over 1.5 seconds: the person is hidden after 1 second and the level
// resets half a second later. Until then input is blocked, and the person's box is off so that it
// no longer meets anything.
void Obstacles::TriggerPeople() {
  UIController::Instance()->Vibrate();
  SoundController::Instance()->PlaySound(sound::kPedestrianHit);
  _actived = true;
  if (animPeople) animPeople->SetTrigger("animation_2");
  if (col) col->SetEnabled(false);
  UIController::Instance()->BlockInput(true);
  TweenControl* tween = TweenControl::GetInstance();
  // Tied to this obstacle, because the callback reads its animPeople.
  tween->DelayCall(transform(), 1.0f, {this, [this] {
                                         if (animPeople) animPeople->gameObject()->SetActive(false);
                                       }});
  // Owned by nothing: the reset must come even if this obstacle is gone.
  tween->DelayCall(transform(), 1.5f, [] { GameFlow().ResetLostLevel(ResetReason::Pedestrian); });
  for (auto& car : GameFlow().CurrentCars())
    if (car) car->StopMove();
  // With the cars told to stop and the finish boxes off, a car rolling on cannot win the attempt
  // already lost.
  for (auto& o : GameFlow().CurrentObstacles())
    if (o && o->type == Type::Finish && o->col) o->col->SetEnabled(false);
}

}  // namespace inkway::game
