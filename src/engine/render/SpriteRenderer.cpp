/*
 * Draws a sprite either as one textured quad or as a set of tinted triangle shapes, and hands out
 * the same geometry as outlines. A point to be drawn goes through Local for the flips, then the
 * object's world pose, then ctx.Project. Draw reuses two member buffers from shape to shape, so
 * their contents hold only until the next shape.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/render/DrawKey.h"
#include "engine/render/PolylineMesh.h"
#include "engine/render/Tint.h"
#include "engine/render/Triangulate.h"
#include "engine/scene/Transform.h"

namespace inkway {

void SpriteRenderer::Draw(RenderContext& ctx) {
  if (!sprite) return;
  const WorldPose pose = WorldPose::Of(*transform());
  if (sprite->isImage()) {
    const TextureInfo tex = ctx.gfx.LoadTexture(sprite->texturePath);
    if (!tex) return;
    // Puts the pivot at the local origin: a size of 2 x 4 with pivot (0.5, 0.5) gives lo = (-1,
    // -2) and the opposite corner (1, 2).
    const Vec2 lo{-sprite->pivot.x * sprite->size.x, -sprite->pivot.y * sprite->size.y};
    const Vec2 corners[4] = {
        lo, {lo.x + sprite->size.x, lo.y}, lo + sprite->size, {lo.x, lo.y + sprite->size.y}};
    // v runs down the image, so the bottom corners take v = 1.
    const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    Vertex v[4];
    for (int i = 0; i < 4; ++i)
      v[i] = Vertex{ctx.Project(pose.Apply(Local(corners[i]))), color, uvs[i]};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    ctx.gfx.DrawGeometry(v, idx, tex);
    return;
  }
  for (const Sprite::Shape& s : sprite->shapes) {
    if (s.triangles.empty()) continue;
    scratch_.resize(s.points.size());
    const Color c = Tint(s.color, color);
    for (size_t i = 0; i < s.points.size(); ++i)
      scratch_[i] = Vertex{ctx.Project(pose.Apply(Local(s.points[i]))), c};
    ctx.gfx.DrawGeometry(scratch_, s.triangles);
    if (ctx.gfx.antialias()) {
      rim_.clear();
      const bool ccw = SignedArea2(s.points) >= 0;
      // A mirrored pose or a single flip reverses the winding, and the two together cancel out. A
      // counter-clockwise shape with only flipX set gives true == (false == true), which is false:
      // its placed points run clockwise.
      PolylineMesh::FeatherOutline(scratch_, ccw == (pose.mirrored() == (flipX != flipY)),
                                   ctx.gfx.featherPx(), rim_);
      ctx.gfx.DrawGeometry(rim_, {});
    }
  }
}

std::optional<uint64_t> SpriteRenderer::BakeKey() const {
  DrawKey k;
  const Transform* t = transform();
  k.Add(t->position()).Add(t->rotation()).Add(t->lossyScale()).Add(color).Add(flipX).Add(flipY);
  k.Add(sprite.get());
  if (sprite) sprite->AddTo(k);
  return k.value();
}

std::vector<std::vector<Vec2>> SpriteRenderer::Outlines() const {
  if (!sprite) return {};
  std::vector<std::vector<Vec2>> out = sprite->Outlines();
  for (auto& o : out) {
    for (Vec2& p : o) p = Local(p).xy();
    // One flip mirrors the outline; turn it back to counter-clockwise.
    if (flipX != flipY) std::reverse(o.begin(), o.end());
  }
  return out;
}

}  // namespace inkway
