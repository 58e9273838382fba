#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Math.h"

namespace inkway::testing {

inline ::testing::AssertionResult ColorNear(Color got, Color want, float tol = 0.03f) {
  if (std::fabs(got.r - want.r) <= tol && std::fabs(got.g - want.g) <= tol &&
      std::fabs(got.b - want.b) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got (" << got.r << ", " << got.g << ", " << got.b << ") want (" << want.r << ", "
         << want.g << ", " << want.b << ")";
}

}  // namespace inkway::testing
