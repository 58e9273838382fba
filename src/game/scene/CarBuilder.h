#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "game/scene/GameConfig.h"

namespace inkway {
class GameObject;
class Scene;
class Transform;
}  // namespace inkway

namespace inkway::game {

// Builds one car with every field and reference set: a root, the body on layer 8 with
// the car component, sprite, polygon collider and two motorised wheel
// joints, two wheel bodies, the skin mesh and smoke below the body, and the
// explosion effect beside it (it plays while the body is hidden).
class CarBuilder {
 public:
  static GameObject* Build(Scene& scene, Transform* parent, const std::string& name,
                           const std::string& tag, Color tint, const GameConfig& config);
  // The skin's sprite and mesh, shared by both cars.
  static SpritePtr SkinSprite(const CarSkinConfig& skin);
  static MeshPtr SkinMesh(const CarSkinConfig& skin);
};

}  // namespace inkway::game
