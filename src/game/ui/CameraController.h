#pragma once
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace inkway::game {

// Widens the main camera's view on screens narrower than the design, so the
// play area laid out for 1080 x 1920 stays visible across its full width.
class CameraController : public Component {
 public:
  const char* TypeName() const override { return "CameraController"; }

  float SizeSample = 65;  // field of view, degrees, at the design aspect
  int SizeWidthScreen = 1080;
  int SizeHeightScreen = 1920;
  Ref<Camera> cam;

  // The field of view for a screen of this many pixels.
  float FieldOfViewFor(float screenWidth, float screenHeight) const;

  void Start() override;
};

}  // namespace inkway::game
