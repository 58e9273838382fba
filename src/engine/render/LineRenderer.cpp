#include "engine/render/LineRenderer.h"

#include "engine/render/PolylineMesh.h"
#include "engine/scene/Transform.h"

namespace inkway {

void LineRenderer::SetPositionCount(int count) {
  positions_.resize(static_cast<size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vec3 p) {
  if (index < 0 || index >= positionCount()) return;
  positions_[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vec3> p) {
  positions_.assign(p.begin(), p.end());
}

void LineRenderer::Draw(RenderContext& ctx) {
  if (positions_.empty()) return;
  const WorldPose pose = useWorldSpace ? WorldPose{} : WorldPose::Of(*transform());
  projected_.clear();
  projected_.reserve(positions_.size());
  // Points closer than a pixel to the last one kept change nothing on
  // screen; dropping them keeps a dense stroke cheap. The last one stays.
  for (size_t i = 0; i < positions_.size(); ++i) {
    const Vec2 s = ctx.Project(pose.Apply(positions_[i]));
    if (!projected_.empty() && i + 1 < positions_.size() &&
        (s - projected_.back()).SqrLength() < 1.0f)
      continue;
    projected_.push_back(s);
  }
  // Widths are world units on the line's plane; the first point gives the scale.
  const float ppu = ctx.PixelsPerUnit(pose.Apply(positions_.front()));
  const float w0 = startWidth * ppu, w1 = endWidth * ppu;
  scratch_.clear();
  PolylineMesh::Build(
      projected_, [&](float t) { return Lerp(w0, w1, t); },
      [&](float t) { return gradient_.Evaluate(t); }, scratch_, ctx.gfx.featherPx());
  ctx.gfx.DrawGeometry(scratch_, {});
}

}  // namespace inkway
