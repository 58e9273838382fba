/*
 * Declares one component class for all kinds of level piece, with the kind held as data in `type`
 * rather than as a subclass. Contacts come in through the trigger and collision overrides, while
 * Active and Reset are the entry points for other code.
 */
#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace inkway {
class Rigidbody2D;
class BoxCollider2D;
class PolygonCollider2D;
class Animator;
}  // namespace inkway

namespace inkway::game {

class Bullets;
class SkeletalAnimationWorld;

// One interactive piece of a level; its kind decides how it reacts.
class Obstacles : public Component {
 public:
  // The values are written out on a fixed 32-bit base, so a kind added in the middle cannot shift
  // the numbers of the others.
  enum class Type : int32_t {
    Start = 0,
    Finish = 1,
    Enemy = 2,
    CantDraw = 3,
    Spring = 4,
    Canon = 5,
    Thorns = 6,
    People = 7,
    BtnCanon = 8,
    BtnSpring = 9,
    BtnThorns = 10,
  };

  const char* TypeName() const override { return "Obstacles"; }

  Type type = Type::Start;

 private:
  Vec3 posBegin{};
  Quat rotateBegin{};

 public:
  Ref<Bullets> bullet;
  Ref<Obstacles> objConnect;
  Ref<Rigidbody2D> rb;
  Ref<GameObject> FX;
  Ref<SkeletalAnimationWorld> fxSkeleton;
  bool isSortSpring = false;
  Ref<Animator> animPeople;

 private:
  bool _actived = false;

 public:
  Ref<BoxCollider2D> col;
  Ref<PolygonCollider2D> polyCol;

  virtual bool actived() const { return _actived; }

  void Start() override;
  void OnTriggerEnter(Collider2D& other) override;
  void OnCollisionBegin(const Collision2D& collision) override;

  void Active();
  void Reset();

  // A new button kind must be added here as well as to Type, or it will not count as a button.
  bool IsButton() const {
    return type == Type::BtnCanon || type == Type::BtnSpring || type == Type::BtnThorns;
  }

 private:
  bool GateOpen() const;
  void TriggerPeople();
};

}  // namespace inkway::game
