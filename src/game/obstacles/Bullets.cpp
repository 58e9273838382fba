#include "game/obstacles/Bullets.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace inkway::game {

void Bullets::OnCreated() {
  // Taken at creation, before any start hook, so that the cannon's first
  // reset already has something to restore.
  posBegin = transform()->position();
  rotateBegin = transform()->rotation();
  if (auto* body = gameObject()->GetComponent<Rigidbody2D>()) gravityBegin = body->gravityScale();
  saved = true;
}

void Bullets::Start() {
  rb = gameObject()->GetComponent<Rigidbody2D>();
}

void Bullets::Fire(Vec2 force) {
  if (!rb) rb = gameObject()->GetComponent<Rigidbody2D>();
  if (!rb) return;
  rb->AddForce(force * 30000.0f);
  rb->SetGravityScale(1);
}

void Bullets::Restore() {
  if (!saved) return;
  transform()->SetPositionAndRotation(posBegin, rotateBegin);
  if (auto* body = gameObject()->GetComponent<Rigidbody2D>()) {
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
    body->SetGravityScale(gravityBegin);
  }
}

}  // namespace inkway::game
