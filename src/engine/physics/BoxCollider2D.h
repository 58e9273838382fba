/*
 * A box collider sized in the object's own units; changing the size rebuilds a shape already
 * built.
 */
#pragma once
#include "engine/physics/Collider2D.h"

namespace inkway {

class BoxCollider2D : public Collider2D {
 public:
  const char* TypeName() const override { return "BoxCollider2D"; }
  Vec2 size() const { return size_; }
  void SetSize(Vec2 s);

 protected:
  void BuildShapes() override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace inkway
