#include "engine/render/RenderBackend.h"

#include <vector>

#include "engine/render/PolylineMesh.h"
#include "engine/render/Triangulate.h"

namespace inkway {

void IRenderBackend::FillPolygon(std::span<const Vec2> outline, Color color) {
  if (!drawsPixels() || outline.size() < 3) return;
  std::vector<Vertex> v;
  v.reserve(outline.size());
  for (Vec2 p : outline) v.push_back({p, color});
  std::vector<int> idx = Triangulate(outline);
  if (antialias()) {
    // The rim goes after the fill, as further triangles of the same call.
    std::vector<Vertex> rim;
    PolylineMesh::FeatherEdges(v, OutlineEdges(outline), false, featherPx(), rim);
    const int base = static_cast<int>(v.size());
    v.insert(v.end(), rim.begin(), rim.end());
    for (int i = 0; i < static_cast<int>(rim.size()); ++i) idx.push_back(base + i);
  }
  DrawGeometry(v, idx);
}

void IRenderBackend::FillRect(RectF r, Color c) {
  if (!drawsPixels()) return;
  const Vertex v[4] = {{{r.x, r.y}, c},
                       {{r.x + r.width, r.y}, c},
                       {{r.x + r.width, r.y + r.height}, c},
                       {{r.x, r.y + r.height}, c}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  DrawGeometry(v, idx);
}

void IRenderBackend::FillCircle(Vec2 center, float radius, Color color) {
  if (!drawsPixels()) return;
  std::vector<Vertex> v;
  PolylineMesh::Disc(center, radius, color, v, featherPx());
  DrawGeometry(v, {});
}

void IRenderBackend::DrawCircle(Vec2 center, float radius, float thickness, Color color) {
  if (!drawsPixels()) return;
  std::vector<Vertex> v;
  PolylineMesh::Ring(center, radius, thickness, color, v);
  DrawGeometry(v, {});
}

void IRenderBackend::DrawPolyline(std::span<const Vec2> points, float startWidth, float endWidth,
                                  Color startColor, Color endColor) {
  if (!drawsPixels() || points.empty()) return;
  std::vector<Vertex> v;
  PolylineMesh::Build(points, startWidth, endWidth, startColor, endColor, v, featherPx());
  DrawGeometry(v, {});
}

}  // namespace inkway
