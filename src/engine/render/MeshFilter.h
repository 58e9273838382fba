#pragma once
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace inkway {

// Holds the mesh its object's MeshRenderer draws.
class MeshFilter : public Component {
 public:
  const char* TypeName() const override { return "MeshFilter"; }
  MeshPtr mesh;
};

}  // namespace inkway
