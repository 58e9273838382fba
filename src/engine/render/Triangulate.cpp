#include "engine/render/Triangulate.h"

#include <algorithm>
#include <cmath>

namespace inkway {

float SignedArea2(std::span<const Vec2> p) {
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) a += Vec2::Cross(p[i], p[(i + 1) % n]);
  return a;
}

std::vector<int> OutlineEdges(std::span<const Vec2> outline, int base) {
  std::vector<int> e;
  const int n = static_cast<int>(outline.size());
  if (n < 3) return e;
  const bool ccw = SignedArea2(outline) >= 0;
  e.reserve(static_cast<size_t>(n) * 2);
  for (int i = 0; i < n; ++i) {
    const int a = base + i, b = base + (i + 1) % n;
    e.push_back(ccw ? a : b);
    e.push_back(ccw ? b : a);
  }
  return e;
}

namespace {

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Points on an edge count as inside, so a reflex vertex touching the ear
  // blocks it; that keeps the result free of overlaps.
  const float d1 = Vec2::Cross(b - a, p - a);
  const float d2 = Vec2::Cross(c - b, p - b);
  const float d3 = Vec2::Cross(a - c, p - c);
  return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

// Counter-clockwise, every turn to the left (or straight), and y rising then
// falling once around: a self-crossing star turns left everywhere too.
bool IsConvex(const std::vector<Vec2>& p) {
  const size_t n = p.size();
  int yTurns = 0;
  float lastDy = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
    if (Vec2::Cross(b - a, c - b) < -1e-6f) return false;
    const float dy = b.y - a.y;
    if (dy != 0) {
      if (lastDy != 0 && (dy > 0) != (lastDy > 0)) ++yTurns;
      lastDy = dy;
    }
  }
  // The wrap from the last edge back to the first may add one more turn.
  return yTurns <= 2;
}

// Triangles that climb from the lowest vertex up both sides at once, so each
// is a thin band across the shape. Rasterisers that scan a triangle's
// bounding box (the software renderer) then touch each pixel about once; a
// fan from one corner would scan most of the shape once per triangle.
void ConvexBands(const std::vector<Vec2>& p, const std::vector<int>& idx, std::vector<int>& out) {
  const size_t n = p.size();
  size_t start = 0;
  for (size_t i = 1; i < n; ++i)
    if (p[i].y < p[start].y || (p[i].y == p[start].y && p[i].x < p[start].x)) start = i;
  size_t l = (start + n - 1) % n, r = (start + 1) % n;
  auto emit = [&](size_t a, size_t b, size_t c) {
    if (Vec2::Cross(p[b] - p[a], p[c] - p[b]) > 0) out.insert(out.end(), {idx[a], idx[b], idx[c]});
  };
  emit(start, r, l);
  while ((r + 1) % n != l) {
    const size_t nr = (r + 1) % n, nl = (l + n - 1) % n;
    if (p[nr].y <= p[nl].y) {
      emit(l, r, nr);
      r = nr;
    } else {
      emit(l, r, nl);
      l = nl;
    }
  }
}

}  // namespace

std::vector<int> Triangulate(std::span<const Vec2> outline) {
  std::vector<int> out;
  std::vector<int> idx;
  idx.reserve(outline.size());
  for (size_t i = 0; i < outline.size(); ++i) {
    if (!idx.empty() &&
        (outline[i] - outline[static_cast<size_t>(idx.back())]).SqrLength() < 1e-12f)
      continue;
    idx.push_back(static_cast<int>(i));
  }
  while (idx.size() > 1 &&
         (outline[static_cast<size_t>(idx.front())] - outline[static_cast<size_t>(idx.back())])
                 .SqrLength() < 1e-12f)
    idx.pop_back();
  if (idx.size() < 3) return out;

  std::vector<Vec2> pts;
  pts.reserve(idx.size());
  for (int i : idx) pts.push_back(outline[static_cast<size_t>(i)]);
  if (SignedArea2(pts) < 0) {
    std::reverse(idx.begin(), idx.end());
    std::reverse(pts.begin(), pts.end());
  }
  if (IsConvex(pts)) {
    out.reserve((pts.size() - 2) * 3);
    ConvexBands(pts, idx, out);
    return out;
  }
  auto P = [&](size_t k) { return pts[k]; };

  std::vector<size_t> ring(pts.size());
  for (size_t i = 0; i < ring.size(); ++i) ring[i] = i;
  out.reserve((pts.size() - 2) * 3);

  size_t guard = 0;
  size_t i = 0;
  while (ring.size() > 3) {
    const size_t n = ring.size();
    const size_t ia = ring[(i + n - 1) % n], ib = ring[i % n], ic = ring[(i + 1) % n];
    const Vec2 a = P(ia), b = P(ib), c = P(ic);
    const float cross = Vec2::Cross(b - a, c - b);
    bool ear = cross > 0;
    if (ear) {
      for (size_t k = 0; k < n && ear; ++k) {
        const size_t v = ring[k];
        if (v == ia || v == ib || v == ic) continue;
        const Vec2 q = P(v);
        if (q == a || q == b || q == c) continue;
        if (InTriangle(q, a, b, c)) ear = false;
      }
    } else if (std::fabs(cross) <= 1e-12f) {
      // A collinear middle point adds nothing: drop it without a triangle.
      ring.erase(ring.begin() + static_cast<long>(i % n));
      guard = 0;
      continue;
    }
    if (ear || ++guard > n) {
      // Past the guard there is no ear left (the outline crosses itself):
      // the vertex is clipped anyway so something close to the shape shows.
      out.insert(out.end(), {idx[ia], idx[ib], idx[ic]});
      ring.erase(ring.begin() + static_cast<long>(i % n));
      guard = 0;
      if (i >= ring.size()) i = 0;
      continue;
    }
    i = (i + 1) % n;
  }
  if (ring.size() == 3 && Vec2::Cross(P(ring[1]) - P(ring[0]), P(ring[2]) - P(ring[1])) != 0)
    out.insert(out.end(), {idx[ring[0]], idx[ring[1]], idx[ring[2]]});
  return out;
}

}  // namespace inkway
