/*
 * Turns the shapes callers ask for into triangle lists and hands them to DrawGeometry, so a
 * backend need only supply that one primitive for them. PolylineMesh builds discs, rings, lines
 * and rims in pixels, while the triangles of a filled polygon come from Triangulate or from the
 * caller. An opaque rectangle on whole pixels goes to the virtual FillRect instead, which a
 * backend may override. Each helper returns before building anything when the backend draws no
 * pixels.
 */
#include "engine/render/RenderBackend.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/PolylineMesh.h"
#include "engine/render/Triangulate.h"

namespace inkway {

namespace {

// An opaque rectangle on whole pixels covers exactly the pixels a filled
// rectangle covers, and the SDL backends fill that many times faster than
// they rasterise two triangles.
std::optional<RectF> PixelAlignedRect(std::span<const Vec2> o) {
  if (o.size() != 4) return std::nullopt;
  float x0 = o[0].x, x1 = o[0].x, y0 = o[0].y, y1 = o[0].y;
  for (Vec2 p : o) {
    if (p.x != std::round(p.x) || p.y != std::round(p.y)) return std::nullopt;
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  for (Vec2 p : o)
    if ((p.x != x0 && p.x != x1) || (p.y != y0 && p.y != y1)) return std::nullopt;
  // A side may change x or y but not both: (0,0), (4,3), (4,0), (0,3) uses the right corners, yet
  // its first side is a diagonal, so the outline is refused.
  for (size_t i = 0; i < 4; ++i)
    if (o[i].x != o[(i + 1) % 4].x && o[i].y != o[(i + 1) % 4].y) return std::nullopt;
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return RectF{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void IRenderBackend::FillPolygon(std::span<const Vec2> outline, Color color) {
  if (!drawsPixels() || outline.size() < 3) return;
  FillPolygon(outline, PixelAlignedRect(outline) ? std::vector<int>{} : Triangulate(outline),
              color);
}

void IRenderBackend::FillPolygon(std::span<const Vec2> outline, std::span<const int> triangles,
                                 Color color) {
  if (!drawsPixels() || outline.size() < 3) return;
  std::vector<Vertex> v;
  v.reserve(outline.size());
  for (Vec2 p : outline) v.push_back({p, color});
  if (color.a >= 1) {
    if (const auto rect = PixelAlignedRect(outline)) {
      FillRect(*rect, color);
      if (antialias()) {
        std::vector<Vertex> rim;
        PolylineMesh::FeatherEdges(v, OutlineEdges(outline), false, featherPx(), rim);
        DrawGeometry(rim, {});
      }
      return;
    }
  }
  std::vector<int> idx(triangles.begin(), triangles.end());
  if (antialias()) {
    // The rim goes after the fill, as further triangles of the same call.
    std::vector<Vertex> rim;
    PolylineMesh::FeatherEdges(v, OutlineEdges(outline), false, featherPx(), rim);
    // The rim comes back as a plain triangle list but this call is indexed, so each rim vertex
    // needs its own index; after a 5-point outline the first rim vertex is number 5.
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
  // With antialiasing off featherPx() is 0 and the disc gets no rim. pxPerUnit keeps its default
  // of 1 because the radius is already in pixels.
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
