#pragma once

#include "engine/physics/Physics2D.h"

namespace inkway::game {

// The layers the game puts its objects on, by number; assets/config/physics.json
// names the same numbers and holds the matrix of which layers touch which.
struct Layers {
  static constexpr int Default = 0;
  // The drawn stroke and the tip that traces it. Overlap queries leave this
  // layer out by default, and it never collides with itself, so the tip
  // passes through the stroke it is drawing.
  static constexpr int Stroke = Physics2D::IgnoreRaycastLayer;
  static constexpr int Tip = Stroke;
  // A stroke may begin next to objects on these layers without failing.
  static constexpr int Ground = 6;
  // Bodies other than cars that press buttons and knock pedestrians over.
  static constexpr int Pusher = 7;
  // Every collider on this layer belongs to a car.
  static constexpr int Car = 8;
  static constexpr int Zone = 10;
  static constexpr int Prop = 11;

  static constexpr int Mask(int layer) { return static_cast<int>(1u << layer); }
  // Colliders on these layers (finishes, pushers, buttons, areas) do not spoil
  // the press that begins a stroke.
  static constexpr int PressFriendlyMask =
      (1 << Ground) | (1 << Pusher) | (1 << Zone) | (1 << Prop);
  static constexpr bool IsPressFriendly(int layer) {
    return layer >= 0 && layer < 32 && (PressFriendlyMask & (1 << layer)) != 0;
  }
};

}  // namespace inkway::game
