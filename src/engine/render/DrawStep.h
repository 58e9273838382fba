#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/render/RenderBackend.h"

namespace inkway {

// One thing a frame draws, in order, with what its picture is made from:
// the render system keeps a picture of the frame up to the first step that
// changed lately and draws only the rest.
struct DrawStep {
  std::function<void(IRenderBackend&)> draw;
  // A hash of everything the step's pixels depend on; none for a step that
  // cannot say (it is drawn every frame, and so is everything after it).
  std::optional<uint64_t> key;
  // Expected to stay as it is (level geometry): kept at once, without
  // waiting to see it unchanged for a few frames.
  bool settled = false;
  // Where drawing is limited to while the step draws; none draws everywhere.
  std::optional<RectF> clip;
};

}  // namespace inkway
