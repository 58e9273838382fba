/*
 * Projects the object's mesh to the screen through its pose, tints it and draws it, then lays a
 * soft rim along its edges when the backend antialiases. BakeKey folds the pose, tint and mesh
 * contents into one number.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/DrawKey.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PolylineMesh.h"
#include "engine/render/Tint.h"
#include "engine/scene/GameObject.h"

namespace inkway {

std::optional<uint64_t> MeshRenderer::BakeKey() const {
  DrawKey k;
  const Transform* t = transform();
  k.Add(t->position()).Add(t->rotation()).Add(t->lossyScale()).Add(color);
  auto* filter = gameObject()->GetComponent<MeshFilter>();
  const Mesh* m = filter ? filter->mesh.get() : nullptr;
  k.Add(m);
  if (m) {
    // The contents go in beside the pointer because a mesh can be edited in place while its
    // address stays the same.
    k.AddAll(std::span<const Vec3>(m->vertices)).AddAll(std::span<const Color>(m->colors));
    k.AddAll(std::span<const int>(m->triangles)).AddAll(std::span<const int>(m->edges));
  }
  return k.value();
}

void MeshRenderer::Draw(RenderContext& ctx) {
  auto* filter = gameObject()->GetComponent<MeshFilter>();
  if (!filter || !filter->mesh || filter->mesh->triangles.empty()) return;
  const Mesh& m = *filter->mesh;
  const WorldPose pose = WorldPose::Of(*transform());
  scratch_.resize(m.vertices.size());
  for (size_t i = 0; i < m.vertices.size(); ++i) {
    const Color c = i < m.colors.size() ? m.colors[i] : Color{};
    scratch_[i] = Vertex{ctx.Project(pose.Apply(m.vertices[i])), Tint(c, color)};
  }
  ctx.gfx.DrawGeometry(scratch_, m.triangles);
  if (ctx.gfx.antialias() && !m.edges.empty()) {
    rim_.clear();
    // The rim starts from the points already projected, so it meets the body exactly; a mirrored
    // pose turns the winding round, which swaps the outward side.
    PolylineMesh::FeatherEdges(scratch_, m.edges, pose.mirrored(), ctx.gfx.featherPx(), rim_);
    ctx.gfx.DrawGeometry(rim_, {});
  }
}

}  // namespace inkway
