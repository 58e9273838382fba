#include "engine/physics/NestedPieces.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace inkway {

namespace {

struct Box2 {
  Vec2 min, max;
  bool Contains(const Box2& o, float slack) const {
    return o.min.x >= min.x - slack && o.min.y >= min.y - slack && o.max.x <= max.x + slack &&
           o.max.y <= max.y + slack;
  }
};

// Corners of a piece's core (a point for a disc) and the radius round them.
int Core(const LinePiece& p, Vec2 out[4], float& round) {
  if (!p.box) {
    out[0] = p.a;
    round = p.radius;
    return 1;
  }
  const Vec2 d = p.b - p.a;
  const float len = d.Length();
  const Vec2 n = len > 0 ? Vec2{-d.y, d.x} * (p.radius / len) : Vec2{0, p.radius};
  out[0] = p.a - n;
  out[1] = p.b - n;
  out[2] = p.b + n;
  out[3] = p.a + n;
  round = p.skin;
  return 4;
}

Box2 Bounds(const LinePiece& p) {
  Vec2 c[4];
  float round = 0;
  const int n = Core(p, c, round);
  Box2 b{c[0], c[0]};
  for (int i = 1; i < n; ++i) {
    b.min = {std::min(b.min.x, c[i].x), std::min(b.min.y, c[i].y)};
    b.max = {std::max(b.max.x, c[i].x), std::max(b.max.y, c[i].y)};
  }
  b.min = b.min - Vec2{round, round};
  b.max = b.max + Vec2{round, round};
  return b;
}

// Signed distance from v to the piece's core (negative inside).
float CoreDistance(const LinePiece& p, Vec2 v) {
  if (!p.box) return Vec2::Distance(v, p.a);
  const Vec2 d = p.b - p.a;
  const float len = d.Length();
  if (len <= 0) return Vec2::Distance(v, p.a) - p.radius;
  const Vec2 u = d * (1.0f / len);
  const Vec2 w = v - p.a;
  const float t = Vec2::Dot(w, u);
  const float s = std::fabs(Vec2::Cross(u, w));
  const float dx = std::max(-t, t - len);
  const float dy = s - p.radius;
  const float outside = Vec2{std::max(dx, 0.0f), std::max(dy, 0.0f)}.Length();
  return outside + std::min(std::max(dx, dy), 0.0f);
}

// Both pieces are convex, so `inner` lies in `outer` when every rounded
// corner of it does.
bool Inside(const LinePiece& inner, const LinePiece& outer, float slack) {
  Vec2 c[4];
  float round = 0;
  const int n = Core(inner, c, round);
  const float outerRound = outer.box ? outer.skin : outer.radius;
  for (int i = 0; i < n; ++i)
    if (CoreDistance(outer, c[i]) + round > outerRound + slack) return false;
  return true;
}

int64_t CellKey(int x, int y) {
  return (static_cast<int64_t>(x) << 32) ^ static_cast<int64_t>(static_cast<uint32_t>(y));
}

}  // namespace

std::vector<bool> FindNestedPieces(std::span<const LinePiece> pieces, float slack) {
  std::vector<bool> nested(pieces.size(), false);
  if (pieces.size() < 2) return nested;
  float radius = 0;
  for (const LinePiece& p : pieces) radius = std::max(radius, p.radius);
  // A cell about as large as a disc: a piece is looked for only among those
  // that reach the cell of its own centre.
  const float cell = std::max(4.0f * radius, 0.05f);
  const float inv = 1.0f / cell;
  auto cellOf = [&](float v) { return static_cast<int>(std::floor(v * inv)); };
  std::vector<Box2> bounds;
  bounds.reserve(pieces.size());
  std::unordered_map<int64_t, std::vector<uint32_t>> grid;
  grid.reserve(pieces.size());
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Box2 b = Bounds(pieces[i]);
    bounds.push_back(b);
    for (int x = cellOf(b.min.x); x <= cellOf(b.max.x); ++x)
      for (int y = cellOf(b.min.y); y <= cellOf(b.max.y); ++y)
        grid[CellKey(x, y)].push_back(static_cast<uint32_t>(i));
  }
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Box2& b = bounds[i];
    const Vec2 mid = (b.min + b.max) * 0.5f;
    const auto it = grid.find(CellKey(cellOf(mid.x), cellOf(mid.y)));
    if (it == grid.end()) continue;
    for (uint32_t j : it->second) {
      if (j == i || nested[j] || !bounds[j].Contains(b, slack)) continue;
      // Two equal pieces hold each other: the later one goes.
      if (Inside(pieces[i], pieces[j], slack) && (j < i || !Inside(pieces[j], pieces[i], slack))) {
        nested[i] = true;
        break;
      }
    }
  }
  return nested;
}

}  // namespace inkway
