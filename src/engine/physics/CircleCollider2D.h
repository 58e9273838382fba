/*
 * A circle collider whose radius is in the object's own units and is scaled when the shape is
 * built.
 */
#pragma once
#include "engine/physics/Collider2D.h"

namespace inkway {

class CircleCollider2D : public Collider2D {
 public:
  const char* TypeName() const override { return "CircleCollider2D"; }
  float radius() const { return radius_; }
  void SetRadius(float r);

 protected:
  void BuildShapes() override;

 private:
  float radius_ = 0.5f;
};

}  // namespace inkway
