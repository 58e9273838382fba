#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/Component.h"

namespace inkway {

// A perspective camera on the world's −z side looking along +z (its
// rotation is not used: the game's world is a plane facing the camera).
// Screen points are pixels with the origin at the bottom left and z the
// distance in front of the camera, so a point given a depth of |camera z|
// lands on the plane z = 0.
class Camera : public Component {
 public:
  ~Camera() override;
  const char* TypeName() const override { return "Camera"; }

  float fieldOfView = 60;  // vertical, degrees, across the viewport's height
  float nearClipPlane = 0.3f;
  // Normalised viewport (x, y from the bottom left, width, height); what
  // lies off the screen is cut away, so (0, 0.07, 1, 1) is the top 93 %.
  RectF rect{0, 0, 1, 1};
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

  // The viewport after clipping, normalised and in screen pixels.
  RectF clippedRect() const;
  RectF pixelRect() const;
  // Width over height of the viewport.
  float aspect() const;

  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  // World units per pixel at `depth` in front of the camera.
  float WorldUnitsPerPixel(float depth) const;

  // The first active, enabled camera tagged "MainCamera", else the first
  // active, enabled camera, in the current scene; null when there is none.
  static Camera* main();
  // Every active, enabled camera of every scene, in activation order.
  static const std::vector<Camera*>& allCameras();

  void OnActivated() override;
  void OnDeactivated() override;
};

}  // namespace inkway
