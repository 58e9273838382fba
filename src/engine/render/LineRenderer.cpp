#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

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
  if (dashLength > 0 && gapLength > 0)
    BuildDashes(dashLength * ppu, gapLength * ppu, w0, w1, ctx.gfx.featherPx());
  else
    PolylineMesh::Build(
        projected_, [&](float t) { return Lerp(w0, w1, t); },
        [&](float t) { return gradient_.Evaluate(t); }, scratch_, ctx.gfx.featherPx());
  ctx.gfx.DrawGeometry(scratch_, {});
}

void LineRenderer::BuildDashes(float dashPx, float gapPx, float w0, float w1, float featherPx) {
  float total = 0;
  for (size_t i = 1; i < projected_.size(); ++i)
    total += (projected_[i] - projected_[i - 1]).Length();
  if (total <= 0) return;
  // A line shorter than a pixel of dash is not worth a dash; nor is a dash
  // shorter than a pixel, so a tiny line or a far zoom stays cheap.
  dashPx = std::max(dashPx, 1.0f);
  gapPx = std::max(gapPx, 1.0f);
  const float period = dashPx + gapPx;
  float along = 0;  // distance at the start of the current segment
  dash_.clear();
  auto flush = [&](float endAt) {
    if (dash_.size() >= 2) {
      const float t = std::clamp(endAt / total, 0.0f, 1.0f);
      const float w = Lerp(w0, w1, t);
      const Color c = gradient_.Evaluate(t);
      PolylineMesh::Build(dash_, w, w, c, c, scratch_, featherPx);
    }
    dash_.clear();
  };
  for (size_t i = 1; i < projected_.size(); ++i) {
    const Vec2 a = projected_[i - 1], b = projected_[i];
    const float len = (b - a).Length();
    if (len <= 0) continue;
    float d = 0;
    while (d < len) {
      const float phase = std::fmod(along + d, period);
      const bool inDash = phase < dashPx;
      // At least a thousandth of a pixel, so rounding can never stall the walk.
      const float step =
          std::min(std::max(inDash ? dashPx - phase : period - phase, 1e-3f), len - d);
      if (inDash) {
        const Vec2 p0 = a + (b - a) * (d / len), p1 = a + (b - a) * ((d + step) / len);
        if (dash_.empty()) dash_.push_back(p0);
        dash_.push_back(p1);
        if (phase + step >= dashPx - 1e-4f) flush(along + d + step);
      }
      d += step;
    }
    along += len;
  }
  flush(total);
}

}  // namespace inkway
