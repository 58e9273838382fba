#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawKey.h"
#include "engine/render/PolylineMesh.h"
#include "engine/scene/Transform.h"

namespace inkway {

LineRenderer::~LineRenderer() {
  ReleaseTexture();
}

void LineRenderer::OnDeactivated() {
  ReleaseTexture();
  Renderer::OnDeactivated();
}

void LineRenderer::ReleaseTexture() {
  if (texture_ && !ownerAlive_.expired()) textureOwner_->FreeTexture(texture_);
  texture_ = {};
  textureOwner_ = nullptr;
  ownerAlive_.reset();
  raster_.Resize(0, 0);
  painted_ = 0;
}

void LineRenderer::SetPositionCount(int count) {
  const size_t n = static_cast<size_t>(std::max(0, count));
  if (n < positions_.size()) Changed(n);
  positions_.resize(n);
  ++version_;
}

void LineRenderer::SetPosition(int index, Vec3 p) {
  if (index < 0 || index >= positionCount()) return;
  positions_[static_cast<size_t>(index)] = p;
  Changed(static_cast<size_t>(index));
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vec3> p) {
  positions_.assign(p.begin(), p.end());
  Changed(0);
}

void LineRenderer::Draw(RenderContext& ctx) {
  if (positions_.empty()) return;
  if (Paintable(ctx)) {
    DrawPainted(ctx);
  } else {
    DrawMesh(ctx);
    // The picture no longer follows the positions.
    painted_ = kUnchanged;
  }
  changedFrom_ = kUnchanged;
}

bool LineRenderer::Paintable(const RenderContext& ctx) const {
  if (!useWorldSpace || (dashLength > 0 && gapLength > 0) || startWidth != endWidth) return false;
  const Color c = gradient_.Evaluate(0);
  for (const Gradient::Key& k : gradient_.keys())
    if (!(k.color == c)) return false;
  // A backend that turned a painted texture down once is not asked again.
  return texture_ || textureOwner_ != &ctx.gfx;
}

void LineRenderer::DrawPainted(RenderContext& ctx) {
  IRenderBackend& gfx = ctx.gfx;
  const int w = gfx.width(), h = gfx.height();
  if (textureOwner_ != &gfx || texture_.width != w || texture_.height != h) {
    ReleaseTexture();
    textureOwner_ = &gfx;
    ownerAlive_ = gfx.lifetime();
    texture_ = gfx.CreatePixelTexture(w, h);
    if (!texture_) {
      DrawMesh(ctx);
      painted_ = kUnchanged;
      return;
    }
    raster_.Resize(w, h);
    paintedKey_ = 0;
  }
  const float ppu = ctx.PixelsPerUnit(positions_.front());
  const float radius = startWidth * 0.5f * ppu, feather = gfx.featherPx();
  DrawKey key;
  const Transform* ct = ctx.camera.transform();
  key.Add(ct->position()).Add(ct->rotation()).Add(ctx.camera.fieldOfView).Add(ctx.viewport);
  key.Add(radius).Add(feather);
  if (key.value() != paintedKey_ || changedFrom_ < painted_ || painted_ > positions_.size()) {
    raster_.Clear();
    painted_ = 0;
    paintedKey_ = key.value();
    ++rebuilds_;
  }
  // Each new position paints the segment that reaches it; the first, a dot.
  for (size_t i = painted_; i < positions_.size(); ++i) {
    const Vec2 b = ctx.Project(positions_[i]);
    const Vec2 a = i == 0 ? b : ctx.Project(positions_[i - 1]);
    raster_.AddCapsule(a, b, radius, feather);
  }
  painted_ = positions_.size();
  const CoverageRaster::Box d = raster_.TakeDirty();
  if (!d.empty())
    gfx.UpdatePixelTexture(texture_, d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0,
                           raster_.pixels() + static_cast<size_t>(d.y0) * raster_.width() + d.x0,
                           raster_.width());
  const CoverageRaster::Box& b = raster_.inked();
  if (b.empty()) return;
  const float bw = static_cast<float>(b.x1 - b.x0), bh = static_cast<float>(b.y1 - b.y0);
  gfx.DrawTexture(texture_, {static_cast<float>(b.x0), static_cast<float>(h - b.y1), bw, bh},
                  gradient_.Evaluate(0),
                  RectF{static_cast<float>(b.x0), static_cast<float>(b.y0), bw, bh});
}

void LineRenderer::DrawMesh(RenderContext& ctx) {
  const WorldPose pose = useWorldSpace ? WorldPose{} : WorldPose::Of(*transform());
  const float z = positions_.front().z;
  const float ppu = ctx.PixelsPerUnit(pose.Apply(positions_.front()));
  const float scale = std::max(std::fabs(pose.scale.x), std::fabs(pose.scale.y));
  const float ownPx = ppu * (scale > 0 ? scale : 1);  // pixels per unit of the positions
  DrawKey key;
  key.Add(version_).Add(startWidth).Add(endWidth).Add(dashLength).Add(gapLength).Add(ownPx);
  key.Add(ctx.gfx.featherPx()).AddAll(std::span<const Gradient::Key>(gradient_.keys()));
  if (!meshBuilt_ || key.value() != meshKey_) {
    BuildMesh(ownPx, ctx.gfx.featherPx());
    meshKey_ = key.value();
    meshBuilt_ = true;
    ++rebuilds_;
  }
  if (mesh_.empty()) return;
  scratch_.resize(mesh_.size());
  // The line's plane seen straight on maps to the screen by one affine map:
  // three projected points give it, a fourth says whether it holds.
  const Vec2 o = ctx.Project(pose.Apply({0, 0, z}));
  const Vec2 ex = ctx.Project(pose.Apply({1, 0, z})) - o;
  const Vec2 ey = ctx.Project(pose.Apply({0, 1, z})) - o;
  const Vec2 far = ctx.Project(pose.Apply({1, 1, z}));
  if (Vec2::Distance(far, o + ex + ey) < 1e-3f) {
    for (size_t i = 0; i < mesh_.size(); ++i) {
      const Vec2 p = mesh_[i].position;
      scratch_[i] = {o + ex * p.x + ey * p.y, mesh_[i].color};
    }
  } else {
    for (size_t i = 0; i < mesh_.size(); ++i)
      scratch_[i] = {ctx.Project(pose.Apply(Vec3{mesh_[i].position, z})), mesh_[i].color};
  }
  // The opaque triangles first, in one call the backend writes without
  // blending (much the faster in software), then the soft ones over them.
  const std::span<const Vertex> all(scratch_);
  ctx.gfx.DrawGeometry(all.first(opaqueCount_), {});
  ctx.gfx.DrawGeometry(all.subspan(opaqueCount_), {});
}

void LineRenderer::BuildMesh(float pxPerUnit, float featherPx) {
  mesh_.clear();
  own_.clear();
  own_.reserve(positions_.size());
  const float minStep = 1.0f / std::max(pxPerUnit, 1e-6f);
  // A point that keeps every point since the last corner within a quarter
  // of a pixel of the straight line to it only lengthens the last segment,
  // up to 16 pixels: the software renderer visits every pixel of a
  // triangle's bounding box, so longer slanted pieces would cost more than
  // they save. Points closer than a pixel to the last one kept are dropped
  // outright. The last point always stays.
  const float tolerance = 0.25f * minStep;
  const float longest = 16 * minStep;
  constexpr size_t kLongestRun = 64;
  const auto within = [&](Vec2 a, Vec2 b, Vec2 x) {
    const Vec2 ab = b - a;
    const float t =
        std::clamp(Vec2::Dot(x - a, ab) / std::max(Vec2::Dot(ab, ab), 1e-12f), 0.f, 1.f);
    return Vec2::Distance(x, a + ab * t) <= tolerance;
  };
  run_.clear();
  for (size_t i = 0; i < positions_.size(); ++i) {
    const Vec2 p = positions_[i].xy();
    const bool last = i + 1 == positions_.size();
    if (!own_.empty() && !last && (p - own_.back()).SqrLength() < minStep * minStep) continue;
    if (own_.size() >= 2 && run_.size() < kLongestRun) {
      const Vec2 a = own_[own_.size() - 2], b = own_.back();
      bool straight = Vec2::Dot(p - b, b - a) > 0 && (p - a).SqrLength() <= longest * longest &&
                      within(a, p, b);
      for (size_t k = 0; straight && k < run_.size(); ++k) straight = within(a, p, run_[k]);
      if (straight) {
        run_.push_back(b);
        own_.back() = p;
        continue;
      }
    }
    run_.clear();
    own_.push_back(p);
  }
  const float feather = featherPx * minStep;
  if (dashLength > 0 && gapLength > 0)
    BuildDashes(dashLength, gapLength, startWidth, endWidth, feather, pxPerUnit);
  else
    PolylineMesh::Build(
        own_, [&](float t) { return Lerp(startWidth, endWidth, t); },
        [&](float t) { return gradient_.Evaluate(t); }, mesh_, feather, pxPerUnit);
  // Opaque triangles to the front, each keeping its three vertices together.
  // Where opaque and soft pieces overlap, both are the line's own colour, so
  // the order between them changes nothing on screen.
  size_t front = 0;
  for (size_t t = 0; t + 2 < mesh_.size(); t += 3) {
    if (mesh_[t].color.a < 1 || mesh_[t + 1].color.a < 1 || mesh_[t + 2].color.a < 1) continue;
    if (t != front)
      for (size_t k = 0; k < 3; ++k) std::swap(mesh_[front + k], mesh_[t + k]);
    front += 3;
  }
  opaqueCount_ = front;
}

void LineRenderer::BuildDashes(float dashLen, float gapLen, float w0, float w1, float feather,
                               float pxPerUnit) {
  float total = 0;
  for (size_t i = 1; i < own_.size(); ++i) total += (own_[i] - own_[i - 1]).Length();
  if (total <= 0) return;
  // Neither a dash nor a gap shorter than a pixel is worth drawing, so a
  // tiny line or a far zoom stays cheap.
  const float px = 1.0f / std::max(pxPerUnit, 1e-6f);
  dashLen = std::max(dashLen, px);
  gapLen = std::max(gapLen, px);
  const float period = dashLen + gapLen;
  float along = 0;  // distance at the start of the current segment
  dash_.clear();
  auto flush = [&](float endAt) {
    if (dash_.size() >= 2) {
      const float t = std::clamp(endAt / total, 0.0f, 1.0f);
      const float w = Lerp(w0, w1, t);
      const Color c = gradient_.Evaluate(t);
      PolylineMesh::Build(dash_, w, w, c, c, mesh_, feather, pxPerUnit);
    }
    dash_.clear();
  };
  for (size_t i = 1; i < own_.size(); ++i) {
    const Vec2 a = own_[i - 1], b = own_[i];
    const float len = (b - a).Length();
    if (len <= 0) continue;
    float d = 0;
    while (d < len) {
      const float phase = std::fmod(along + d, period);
      const bool inDash = phase < dashLen;
      // At least a thousandth of a pixel, so rounding can never stall the walk.
      const float step =
          std::min(std::max(inDash ? dashLen - phase : period - phase, 1e-3f * px), len - d);
      if (inDash) {
        const Vec2 p0 = a + (b - a) * (d / len), p1 = a + (b - a) * ((d + step) / len);
        if (dash_.empty()) dash_.push_back(p0);
        dash_.push_back(p1);
        if (phase + step >= dashLen - 1e-4f * px) flush(along + d + step);
      }
      d += step;
    }
    along += len;
  }
  flush(total);
}

}  // namespace inkway
