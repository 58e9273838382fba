#pragma once
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace inkway {

class Collider2D;

// A physics settings file that cannot be used; `where` points into it
// ("/ignoreCollisions/3/1").
struct PhysicsSettingsError : std::runtime_error {
  std::string file;
  std::string where;
  PhysicsSettingsError(std::string file_, std::string where_, const std::string& what)
      : std::runtime_error(file_ + ": " + where_ + ": " + what),
        file(std::move(file_)),
        where(std::move(where_)) {}
};

// Process-wide physics settings (the layer collision matrix, whether queries
// see triggers) and the queries on the current world.
class Physics2D {
 public:
  // The layer that queries without a mask of their own leave out.
  static constexpr int IgnoreRaycastLayer = 2;
  static constexpr int AllLayers = ~0;
  static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);

  // Whether overlap queries report trigger colliders.
  static inline bool queriesHitTriggers = true;

  // Every enabled collider of the current world within `radius` of `point`
  // whose object's layer is in `layerMask`, each once, in a stable order.
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius,
                                                   int layerMask = DefaultRaycastLayers);
  // The first of those, or null.
  static Collider2D* OverlapCircle(Vec2 point, float radius, int layerMask = DefaultRaycastLayers);

  // The layer collision matrix. Changing it refilters the current world, so
  // contacts already made between the two layers go at the next step.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  // Bit b of the mask of layer a is set when a and b collide.
  static uint32_t GetLayerCollisionMask(int layer);
  static bool LayersCollide(int a, int b) {
    return (Masks()[static_cast<size_t>(a & 31)] >> (b & 31)) & 1u;
  }

  // Reads the matrix, layer names, trigger setting and gravity from a file:
  // {"layers": {"2": "Stroke", ...}, "ignoreCollisions": [["Stroke", "Stroke"], [8, 2]],
  //  "queriesHitTriggers": true, "gravity": [0, -9.81]}.
  // Layers are named or numbered. Throws PhysicsSettingsError and changes
  // nothing when the file is bad.
  static void LoadSettings(const std::string& path);
  // Everything collides, queries see triggers, standard gravity.
  static void ResetSettings();

  static Vec2 gravity() { return gravity_; }
  // Also sets the gravity of the current world.
  static void SetGravity(Vec2 g);

  // "" for an unnamed layer; -1 for an unknown name.
  static const std::string& LayerToName(int layer);
  static int NameToLayer(const std::string& name);

 private:
  static std::array<uint32_t, 32>& Masks();
  static std::array<std::string, 32>& Names();
  static inline Vec2 gravity_{0.0f, -9.81f};
};

}  // namespace inkway
