/*
 * Sets the camera's field of view once, at Start, from the screen's aspect ratio.
 */
#include "game/ui/CameraController.h"

#include <algorithm>

#include "engine/core/Screen.h"

namespace inkway::game {

float CameraController::FieldOfViewFor(float screenWidth, float screenHeight) const {
  const float design = static_cast<float>(SizeWidthScreen) / static_cast<float>(SizeHeightScreen);
  const float screen = screenWidth / screenHeight;
  // 5 % of slack before widening; a wider screen never narrows the view.
  const float factor = std::max(1.0f, 0.95f * design / screen);
  // At 1080 x 2400 the aspect is 0.45 against a design of 0.5625, so the factor is 1.1875 and 65
  // degrees becomes about 77.2.
  return SizeSample * factor;
}

void CameraController::Start() {
  Camera* c = cam.Get();
  if (!c) return;
  c->fieldOfView =
      FieldOfViewFor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

}  // namespace inkway::game
