/*
 * Draws a skeleton by resolving each slot's attachment, placing its vertices with the slot's bone
 * and filling the result; world transforms must be up to date beforehand.
 */
#include "engine/anim/SkeletonDrawing.h"

#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/render/RenderBackend.h"

namespace inkway {

namespace {
Color Mul(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

void DrawSkeleton(const Skeleton& skeleton, IRenderBackend& gfx,
                  const std::function<Vec2(Vec2)>& toScreen, Color tint) {
  if (!gfx.drawsPixels()) return;
  std::vector<Vec2> outline;
  const auto& slots = skeleton.slots();
  for (size_t i = 0; i < slots.size(); ++i) {
    const PolygonAttachment* a = skeleton.AttachmentOf(i);
    if (!a) continue;
    const Color c = Mul(Mul(a->color, slots[i].color), tint);
    // Alphas multiply, so 0.5 on both attachment and slot under an opaque tint gives 0.25, while a
    // zero in one of them skips the polygon.
    if (c.a <= 0) continue;
    const Bone& bone = skeleton.bones()[static_cast<size_t>(slots[i].data->bone)];
    outline.clear();
    for (Vec2 v : a->vertices) outline.push_back(toScreen(bone.LocalToWorld(v)));
    gfx.FillPolygon(outline, c);
  }
}

}  // namespace inkway
