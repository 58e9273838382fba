/*
 * Keeps the list of active renderers that RenderSystem collects from, and computes the pose and
 * scale helpers drawables use.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace inkway {

namespace {
std::vector<Renderer*>& Registry() {
  static std::vector<Renderer*> r;
  return r;
}
uint64_t nextSerial = 1;
void Unregister(Renderer* r) {
  auto& v = Registry();
  auto it = std::find(v.begin(), v.end(), r);
  // Callers may pass a renderer that is not listed. Otherwise the last entry fills the gap, so the
  // list keeps no order.
  if (it == v.end()) return;
  *it = v.back();
  v.pop_back();
}
}  // namespace

WorldPose WorldPose::Of(const Transform& t) {
  return {t.position(), t.rotation(), t.lossyScale()};
}

float RenderContext::PixelsPerUnit(Vec3 world) const {
  const float upp = camera.WorldUnitsPerPixel(world.z - camera.transform()->position().z);
  return upp > 0 ? 1.0f / upp : 0.0f;
}

Renderer::Renderer() : serial_(nextSerial++) {}
Renderer::~Renderer() {
  Unregister(this);
}

void Renderer::OnActivated() {
  // Removing first keeps a repeated activation from listing it twice.
  Unregister(this);
  Registry().push_back(this);
}

void Renderer::OnDeactivated() {
  Unregister(this);
}

const std::vector<Renderer*>& Renderer::active() {
  return Registry();
}

}  // namespace inkway
