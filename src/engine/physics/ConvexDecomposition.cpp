/*
 * Splits an outline into convex pieces. The outline is cleaned and turned counter-clockwise, cut
 * into triangles by EarClip, and the triangles are joined greedily by Merge as long as IsConvex
 * and the vertex limit allow. Until the last step pieces are lists of indices into the cleaned
 * points, so shared edges are found by comparing integers, not coordinates.
 */
#include "engine/physics/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>

namespace inkway {

float SignedArea(const std::vector<Vec2>& poly) {
  float a = 0.0f;
  // Shoelace sum: the unit square taken counter-clockwise gives 0 + 1 + 1 + 0 = 2, halved to an
  // area of 1.
  for (size_t i = 0, n = poly.size(); i < n; ++i) a += Vec2::Cross(poly[i], poly[(i + 1) % n]);
  return 0.5f * a;
}

namespace {

constexpr float kEps = 1e-7f;

// Expects a counter-clockwise triangle. Points on its border count as inside, so a vertex touching
// a candidate ear blocks it.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Vec2::Cross(b - a, p - a) >= -kEps && Vec2::Cross(c - b, p - b) >= -kEps &&
         Vec2::Cross(a - c, p - c) >= -kEps;
}

// Drops repeated points and points on a straight line through their neighbours.
std::vector<Vec2> Clean(std::vector<Vec2> p) {
  bool changed = true;
  // Removing a point gives its neighbours new angles, so passes repeat until one removes nothing.
  while (changed && p.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      const size_t n = p.size();
      const Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
      // The cross product divided by the length of a-c is the distance of b from that line. The
      // floor avoids dividing by zero when a and c coincide.
      const float span = std::max((c - a).SqrLength(), 1e-12f);
      if ((b - a).SqrLength() < 1e-10f ||
          std::fabs(Vec2::Cross(b - a, c - b)) / std::sqrt(span) < 1e-6f) {
        p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        // The next point has moved into slot i and must be checked too; at i = 0 the unsigned wrap
        // is undone by the loop's ++i.
        --i;
      }
    }
  }
  return p;
}

std::vector<std::vector<int>> EarClip(const std::vector<Vec2>& p) {
  std::vector<std::vector<int>> tris;
  std::vector<int> idx(p.size());
  for (size_t i = 0; i < p.size(); ++i) idx[i] = static_cast<int>(i);
  size_t guard = 0;
  // Each pass takes one vertex off, as an ear or by the fallback cut, so six points come down to
  // the final triangle in three passes.
  while (idx.size() > 3 && guard++ < p.size() * p.size()) {
    const size_t n = idx.size();
    bool clipped = false;
    for (size_t i = 0; i < n; ++i) {
      const int ia = idx[(i + n - 1) % n], ib = idx[i], ic = idx[(i + 1) % n];
      const Vec2 a = p[static_cast<size_t>(ia)], b = p[static_cast<size_t>(ib)],
                 c = p[static_cast<size_t>(ic)];
      if (Vec2::Cross(b - a, c - b) <= kEps) continue;  // reflex or flat
      bool empty = true;
      for (size_t j = 0; j < n && empty; ++j) {
        const int k = idx[j];
        if (k == ia || k == ib || k == ic) continue;
        empty = !InTriangle(p[static_cast<size_t>(k)], a, b, c);
      }
      if (!empty) continue;
      tris.push_back({ia, ib, ic});
      idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    // A self-touching outline has no ear left: cut the sharpest convex
    // corner so the rest still gets pieces.
    if (!clipped) {
      size_t best = 0;
      float bestTurn = -1e30f;
      for (size_t i = 0; i < n; ++i) {
        const Vec2 a = p[static_cast<size_t>(idx[(i + n - 1) % n])],
                   b = p[static_cast<size_t>(idx[i])], c = p[static_cast<size_t>(idx[(i + 1) % n])];
        const float turn = Vec2::Cross(b - a, c - b);
        if (turn > bestTurn) bestTurn = turn, best = i;
      }
      // If even the sharpest corner does not turn left, it is dropped without a triangle, since
      // that would be flat or clockwise.
      if (bestTurn > kEps)
        tris.push_back({idx[(best + n - 1) % n], idx[best], idx[(best + 1) % n]});
      idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(best));
    }
  }
  if (idx.size() == 3) {
    const Vec2 a = p[static_cast<size_t>(idx[0])], b = p[static_cast<size_t>(idx[1])],
               c = p[static_cast<size_t>(idx[2])];
    if (Vec2::Cross(b - a, c - b) > kEps) tris.push_back(idx);
  }
  return tris;
}

bool IsConvex(const std::vector<int>& poly, const std::vector<Vec2>& p) {
  const size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = p[static_cast<size_t>(poly[i])], b = p[static_cast<size_t>(poly[(i + 1) % n])],
               c = p[static_cast<size_t>(poly[(i + 2) % n])];
    // Straight corners pass, so triangles can still join across them; the extra points are cleaned
    // out of the finished piece.
    if (Vec2::Cross(b - a, c - b) < -kEps) return false;
  }
  return true;
}

// Joins two counter-clockwise pieces along a shared edge, if they have one.
bool Merge(const std::vector<int>& x, const std::vector<int>& y, std::vector<int>& out) {
  const size_t nx = x.size(), ny = y.size();
  for (size_t i = 0; i < nx; ++i) {
    // Two counter-clockwise pieces run along a shared edge in opposite directions. For x = {0, 1,
    // 2} and y = {0, 2, 3} the edge is 2 to 0 in x and 0 to 2 in y, and the result is {0, 1, 2,
    // 3}.
    const int u = x[i], v = x[(i + 1) % nx];
    for (size_t j = 0; j < ny; ++j) {
      if (y[j] != v || y[(j + 1) % ny] != u) continue;
      out.clear();
      // x from v round to u, then y from u round to v, without repeating them.
      for (size_t k = 0; k < nx; ++k) out.push_back(x[(i + 1 + k) % nx]);
      for (size_t k = 2; k < ny; ++k) out.push_back(y[(j + k) % ny]);
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<std::vector<Vec2>> ConvexDecompose(const std::vector<Vec2>& outline, int maxVertices) {
  std::vector<Vec2> p = Clean(outline);
  std::vector<std::vector<Vec2>> out;
  if (p.size() < 3) return out;
  // EarClip takes left turns for convex corners, so a clockwise outline has to be reversed first.
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
  p = Clean(p);
  if (p.size() < 3) return out;

  std::vector<std::vector<int>> pieces = EarClip(p);
  // Greedy merging of neighbours while the union stays convex and small.
  bool merged = true;
  std::vector<int> joined;
  while (merged) {
    merged = false;
    for (size_t i = 0; i < pieces.size() && !merged; ++i)
      for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
        // The two shared vertices count once: with a limit of 8, pieces of 5 and 5 fit, while 5
        // and 6 make 9 and are skipped.
        if (pieces[i].size() + pieces[j].size() - 2 > static_cast<size_t>(maxVertices)) continue;
        if (!Merge(pieces[i], pieces[j], joined) || !IsConvex(joined, p)) continue;
        pieces[i] = joined;
        pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
        // Ends both loops and restarts the scan, because the grown piece may now join one that was
        // passed over. As j is greater than i, the erase leaves pieces[i] in place.
        merged = true;
      }
  }
  for (auto& piece : pieces) {
    std::vector<Vec2> poly;
    for (int k : piece) poly.push_back(p[static_cast<size_t>(k)]);
    out.push_back(Clean(std::move(poly)));
    // A piece that cleaning leaves with fewer than three points encloses no area and is dropped.
    if (out.back().size() < 3) out.pop_back();
  }
  return out;
}

}  // namespace inkway
