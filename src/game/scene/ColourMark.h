#pragma once
#include "engine/render/Sprite.h"

namespace inkway {
class GameObject;
class Scene;
}  // namespace inkway

namespace inkway::game {

// The sign that tells a car's colour without colour: a round dot for red,
// a triangle for blue, white on a dark rim, the same on the car and on the
// finish it drives to. Nothing in a level then depends on telling red from
// blue apart.
class ColourMark {
 public:
  static SpritePtr Sprite(bool red);
  // A child of `parent` named "mark" showing the sign `size` metres across.
  static GameObject* Add(Scene& scene, GameObject* parent, bool red, Vec2 at, float size,
                         int sortingOrder);
};

}  // namespace inkway::game
