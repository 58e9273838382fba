/*
 * Keeps one process-wide list of activated cameras and converts points between the world, the
 * viewport and screen pixels. Activation and deactivation edit the list, and main() searches it.
 * The conversions all rest on pixelRect(), so the clipped viewport sets both the aspect and the
 * pixel scale.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace inkway {

namespace {
std::vector<Camera*>& Registry() {
  static std::vector<Camera*> cams;
  return cams;
}
void Unregister(Camera* c) {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), c), r.end());
}
}  // namespace

// The list holds raw pointers, so a dying camera must leave it.
Camera::~Camera() {
  Unregister(this);
}

void Camera::OnActivated() {
  // Removing first keeps a camera listed once and moves a reactivated one to the end.
  Unregister(this);
  Registry().push_back(this);
}

void Camera::OnDeactivated() {
  Unregister(this);
}

const std::vector<Camera*>& Camera::allCameras() {
  return Registry();
}

Camera* Camera::main() {
  Scene* s = Scene::Current();
  Camera* first = nullptr;
  for (Camera* c : Registry()) {
    if (c->scene() != s || !c->isActiveAndEnabled()) continue;
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

RectF Camera::clippedRect() const {
  // Both edges are clamped, not the size: x = -0.25 with width 1 gives edges 0 and 0.75, so width
  // 0.75.
  const float x0 = Clamp01(rect.x), y0 = Clamp01(rect.y);
  const float x1 = Clamp01(rect.x + rect.width), y1 = Clamp01(rect.y + rect.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

RectF Camera::pixelRect() const {
  const RectF r = clippedRect();
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return {r.x * w, r.y * h, r.width * w, r.height * h};
}

float Camera::aspect() const {
  const RectF p = pixelRect();
  return p.height > 0 ? p.width / p.height : 1.0f;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const Vec3 eye = transform()->position();
  const float depth = world.z - eye.z;
  // The floor avoids dividing by zero at the eye's own depth. The returned depth keeps its sign,
  // negative behind the camera.
  const float halfH = std::max(std::fabs(depth), 1e-6f) * std::tan(fieldOfView * 0.5f * kDeg2Rad);
  const float halfW = halfH * aspect();
  return {0.5f + (world.x - eye.x) / (2 * halfW), 0.5f + (world.y - eye.y) / (2 * halfH), depth};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 v = WorldToViewportPoint(world);
  const RectF p = pixelRect();
  return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const RectF p = pixelRect();
  const Vec3 eye = transform()->position();
  // At 60 degrees and z = 10, halfH is about 5.77, so the viewport's top edge lands 5.77 above the
  // eye.
  const float halfH = screen.z * std::tan(fieldOfView * 0.5f * kDeg2Rad);
  const float halfW = halfH * aspect();
  const float vx = p.width > 0 ? (screen.x - p.x) / p.width : 0.5f;
  const float vy = p.height > 0 ? (screen.y - p.y) / p.height : 0.5f;
  return {eye.x + (vx * 2 - 1) * halfW, eye.y + (vy * 2 - 1) * halfH, eye.z + screen.z};
}

float Camera::WorldUnitsPerPixel(float depth) const {
  const RectF p = pixelRect();
  if (p.height <= 0) return 0;
  return 2 * std::fabs(depth) * std::tan(fieldOfView * 0.5f * kDeg2Rad) / p.height;
}

}  // namespace inkway
