#include "engine/render/PolylineMesh.h"

#include <algorithm>
#include <cmath>

namespace inkway {

int PolylineMesh::CircleSegments(float radius) {
  return std::clamp(static_cast<int>(std::ceil(radius * 2.5f)), 12, 64);
}

void PolylineMesh::Disc(Vec2 c, float r, Color col, std::vector<Vertex>& out) {
  if (r <= 0) return;
  const int n = CircleSegments(r);
  const float step = 2 * kPi / static_cast<float>(n);
  Vec2 prev{c.x + r, c.y};
  for (int i = 1; i <= n; ++i) {
    const float a = step * static_cast<float>(i);
    const Vec2 p{c.x + r * std::cos(a), c.y + r * std::sin(a)};
    out.push_back({c, col});
    out.push_back({prev, col});
    out.push_back({p, col});
    prev = p;
  }
}

void PolylineMesh::Ring(Vec2 c, float r, float t, Color col, std::vector<Vertex>& out) {
  const float ro = r + t * 0.5f, ri = std::max(0.0f, r - t * 0.5f);
  const int n = CircleSegments(ro);
  const float step = 2 * kPi / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    const float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
    const Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
    const Vec2 o0 = c + d0 * ro, o1 = c + d1 * ro, i0 = c + d0 * ri, i1 = c + d1 * ri;
    out.insert(out.end(), {{o0, col}, {o1, col}, {i1, col}, {o0, col}, {i1, col}, {i0, col}});
  }
}

void PolylineMesh::Build(std::span<const Vec2> pts, float w0, float w1, Color c0, Color c1,
                         std::vector<Vertex>& out) {
  if (pts.empty()) return;
  float total = 0;
  for (size_t i = 1; i < pts.size(); ++i) total += Vec2::Distance(pts[i - 1], pts[i]);
  auto widthAt = [&](float t) { return Lerp(w0, w1, t); };
  auto colorAt = [&](float t) { return Color::Lerp(c0, c1, t); };
  if (total <= 1e-6f) {
    Disc(pts[0], w0 * 0.5f, c0, out);
    return;
  }
  out.reserve(out.size() + pts.size() * 30);
  float run = 0;
  Vec2 prevDir{};
  for (size_t i = 0; i < pts.size(); ++i) {
    const float t = run / total;
    const Vec2 p = pts[i];
    Vec2 dir{};
    if (i + 1 < pts.size()) dir = (pts[i + 1] - p).Normalized();
    // A disc at the ends and wherever the line turns visibly fills the
    // wedge the two quads leave open; straight runs skip it.
    const bool end = i == 0 || i + 1 == pts.size();
    const bool turns = !end && Vec2::Dot(prevDir, dir) < 0.9995f;
    if (end || turns) Disc(p, widthAt(t) * 0.5f, colorAt(t), out);
    if (i + 1 < pts.size()) {
      const float len = Vec2::Distance(p, pts[i + 1]);
      if (len > 1e-6f) {
        const float t1 = (run + len) / total;
        const Vec2 n{-dir.y, dir.x};
        const Vec2 na = n * (widthAt(t) * 0.5f), nb = n * (widthAt(t1) * 0.5f);
        const Color ca = colorAt(t), cb = colorAt(t1);
        const Vec2 q = pts[i + 1];
        out.insert(out.end(), {{p + na, ca}, {p - na, ca}, {q - nb, cb},
                               {p + na, ca}, {q - nb, cb}, {q + nb, cb}});
        prevDir = dir;
      }
      run += len;
    }
  }
}

}  // namespace inkway
