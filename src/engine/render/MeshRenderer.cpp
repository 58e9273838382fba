#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/PolylineMesh.h"
#include "engine/render/Tint.h"
#include "engine/scene/GameObject.h"

namespace inkway {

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
    PolylineMesh::FeatherEdges(scratch_, m.edges, pose.mirrored(), ctx.gfx.featherPx(), rim_);
    ctx.gfx.DrawGeometry(rim_, {});
  }
}

}  // namespace inkway
