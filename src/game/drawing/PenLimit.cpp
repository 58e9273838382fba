/*
 * Detects that the drawing tip is stuck behind the pointer and shows it in colour. FixedUpdate
 * measures the lag and looks for a blocker, Update paints the dot from heldBack_ and runs the
 * flash down, and the sprite's own colour is kept until the flash ends.
 */
#include "game/drawing/PenLimit.h"

#include <cmath>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/drawing/DrawController.h"
#include "game/drawing/PointCheck.h"

namespace inkway::game {

namespace {

// The solid thing touching the tip, if any: what the tip meets, not the
// finishes and zones it passes through.
GameObject* Blocker(Vec2 at, float radius, int tipLayer) {
  for (Collider2D* c : Physics2D::OverlapCircleAll(at, radius)) {
    GameObject* go = c->gameObject();
    if (c->isTrigger() || !Physics2D::LayersCollide(tipLayer, go->layer())) continue;
    return go;
  }
  return nullptr;
}

// The sprite may sit on a parent of the collider's object, so the search climbs to the root.
SpriteRenderer* LookOf(GameObject* go) {
  for (Transform* t = go->transform(); t; t = t->parent())
    if (auto* sr = t->gameObject()->GetComponent<SpriteRenderer>()) return sr;
  return nullptr;
}

}  // namespace

void PenLimit::FixedUpdate() {
  DrawController* draw = DrawController::Instance();
  auto* tip = gameObject()->GetComponent<PointCheck>();
  if (!draw || !tip || !tip->rb || !draw->drawing()) {
    heldBack_ = false;
    lagSteps_ = 0;
    return;
  }
  const Vec2 at = tip->rb->position();
  const bool lagging = Vec2::Distance(at, draw->pointerWorld()) > lagDistance;
  lagSteps_ = lagging ? lagSteps_ + 1 : 0;
  // One step of lag is the tip's own speed limit; two mean something holds it.
  const bool was = heldBack_;
  heldBack_ = false;
  if (lagSteps_ >= 2) {
    const auto* shape = gameObject()->GetComponent<CircleCollider2D>();
    // DrawController walks the tip towards a car in steps of at most 0.05 and stops before
    // contact, so the extra 0.06 bridges the gap left.
    const float reach = (shape ? shape->radius() : 0.1f) + 0.06f;
    if (GameObject* blocker = Blocker(at, reach, gameObject()->layer())) {
      heldBack_ = true;
      // An ended flash empties flashed_, so a tip that is still held starts another.
      if (!was || blocker != flashed_.Get()) Flash(blocker);
    }
  }
}

void PenLimit::Update() {
  DrawController* draw = DrawController::Instance();
  if (dot) {
    dot->SetEnabled(draw && draw->drawing());
    dot->color = heldBack_ ? blocked : ink;
  }
  if (flashLeft_ > 0) {
    flashLeft_ -= Time::unscaledDeltaTime();
    if (flashLeft_ <= 0) EndFlash();
  }
}

void PenLimit::Flash(GameObject* blocker) {
  // Puts back a colour still tinted from an earlier flash; otherwise the tint would be saved as
  // the original and stay.
  EndFlash();
  SpriteRenderer* look = LookOf(blocker);
  if (!look) return;
  flashed_ = look->gameObject();
  flashedColor_ = look->color;
  look->color = Color{1, flashedColor_.g * 0.45f, flashedColor_.b * 0.45f, flashedColor_.a};
  flashLeft_ = flashSeconds;
}

void PenLimit::EndFlash() {
  if (GameObject* go = flashed_.Get())
    if (auto* sr = go->GetComponent<SpriteRenderer>()) sr->color = flashedColor_;
  flashed_ = {};
  flashLeft_ = 0;
}

}  // namespace inkway::game
