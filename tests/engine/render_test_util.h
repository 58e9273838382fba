/*
 * Gives the render tests a colour comparison that reports both colours when it fails, and a ready
 * main camera facing the world's plane.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace inkway::testing {

// Compares red, green and blue, each within the tolerance, and leaves alpha out. A colour exactly
// at the tolerance apart still aims to pass, as the bounds are inclusive.
inline ::testing::AssertionResult ColorNear(Color got, Color want, float tol = 0.03f) {
  if (std::fabs(got.r - want.r) <= tol && std::fabs(got.g - want.g) <= tol &&
      std::fabs(got.b - want.b) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got (" << got.r << ", " << got.g << ", " << got.b << ") want (" << want.r << ", "
         << want.g << ", " << want.b << ")";
}

// The camera the renderer looks for: tagged main, ten units back from the
// world's plane.
inline Camera* add_main_camera(Scene& scene, float fieldOfView, Color background) {
  GameObject* go = scene.CreateObject("Main Camera");
  go->SetTag("MainCamera");
  go->transform()->SetPosition({0, 0, -10});
  auto* cam = go->AddComponent<Camera>();
  cam->fieldOfView = fieldOfView;
  cam->backgroundColor = background;
  return cam;
}

}  // namespace inkway::testing
