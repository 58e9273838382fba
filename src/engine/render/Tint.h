#pragma once
#include "engine/core/Math.h"

namespace inkway {

// Component-wise product, the way a tint colours a drawable.
constexpr Color Tint(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace inkway
