// The skeletal-animation readers: a skeleton when the first byte is even, an
// animator controller when it is odd; every input loads or is one
// AnimationDataError.
#include <cstddef>
#include <cstdint>

#include "engine/anim/AnimationError.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonJson.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool animator = data[0] % 2 == 1;
  try {
    const auto file = inkway::fuzz::InputFile(data + 1, size - 1, "anim.json");
    if (animator)
      inkway::AnimatorController::ReadFile(file);
    else
      inkway::SkeletonJson::ReadFile(file);
  } catch (const inkway::AnimationDataError&) {
  }
  return 0;
}
