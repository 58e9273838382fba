#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace inkway {

// Colour along 0..1 from keys; between keys it blends linearly, outside the
// first and last key it holds their colour.
class Gradient {
 public:
  struct Key {
    float time;
    Color color;
  };
  Gradient() = default;
  Gradient(Color start, Color end) : keys_{{0, start}, {1, end}} {}
  explicit Gradient(std::vector<Key> keys);

  Color Evaluate(float t) const;
  const std::vector<Key>& keys() const { return keys_; }
  void SetKeys(std::vector<Key> keys);
  bool operator==(const Gradient&) const;

 private:
  std::vector<Key> keys_{{0, Color{}}, {1, Color{}}};
};

}  // namespace inkway
