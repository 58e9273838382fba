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

// How far inside the piece v lies (negative outside).
float Depth(const LinePiece& p, Vec2 v) {
  return (p.box ? p.skin : p.radius) - CoreDistance(p, v);
}

// Points over the whole of a piece (its outline first, where a piece at the
// edge of the shape shows soonest that it is needed), `step` apart; every
// point of the piece lies within step * 0.71 of one of them.
template <class F>
bool AllSamples(const LinePiece& p, float step, F&& covered) {
  if (!p.box) {
    const int around = std::max(8, static_cast<int>(std::ceil(2 * 3.14159265f * p.radius / step)));
    for (int k = 0; k < around; ++k) {
      const float a = 2 * 3.14159265f * k / around;
      if (!covered(p.a + Vec2{std::cos(a), std::sin(a)} * p.radius)) return false;
    }
    for (float y = -p.radius + step * 0.5f; y < p.radius; y += step)
      for (float x = -p.radius + step * 0.5f; x < p.radius; x += step)
        if (x * x + y * y < p.radius * p.radius && !covered(p.a + Vec2{x, y})) return false;
    return true;
  }
  const Vec2 d = p.b - p.a;
  const float len = d.Length();
  const Vec2 u = len > 0 ? d * (1.0f / len) : Vec2{1, 0};
  const Vec2 n{-u.y, u.x};
  // The box with its skin, taken as square-cornered: a little more to cover.
  const float half = p.radius + p.skin, from = -p.skin, to = len + p.skin;
  const int along = std::max(1, static_cast<int>(std::ceil((to - from) / step)));
  const int across = std::max(1, static_cast<int>(std::ceil(2 * half / step)));
  auto at = [&](float t, float s) { return p.a + u * t + n * s; };
  for (int i = 0; i <= along; ++i) {
    const float t = from + (to - from) * i / along;
    if (!covered(at(t, -half)) || !covered(at(t, half))) return false;
  }
  for (int j = 1; j < across; ++j) {
    const float s2 = -half + 2 * half * j / across;
    if (!covered(at(from, s2)) || !covered(at(to, s2))) return false;
  }
  for (int i = 1; i < along; ++i)
    for (int j = 1; j < across; ++j)
      if (!covered(at(from + (to - from) * i / along, -half + 2 * half * j / across))) return false;
  return true;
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
  // Then the pieces the others cover together. A sample counts as covered
  // when it lies deeper in some kept piece than the samples are apart, so
  // the piece's every point is covered, not just its samples; and a fifth
  // of the radius deeper still, so a piece left out lies buried too deep
  // for anything pressing on the shape to have touched it.
  const float step = std::max(radius * 0.24f, 0.005f);
  const float depth = step * 0.75f + radius * 0.2f;
  std::vector<uint32_t> near, seen(pieces.size(), 0);
  uint32_t stamp = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (nested[i]) continue;
    const Box2& b = bounds[i];
    near.clear();
    ++stamp;
    for (int x = cellOf(b.min.x); x <= cellOf(b.max.x); ++x)
      for (int y = cellOf(b.min.y); y <= cellOf(b.max.y); ++y) {
        const auto it = grid.find(CellKey(x, y));
        if (it == grid.end()) continue;
        for (uint32_t j : it->second) {
          if (j == i || nested[j] || seen[j] == stamp) continue;
          seen[j] = stamp;
          const Box2& o = bounds[j];
          if (o.max.x < b.min.x || o.min.x > b.max.x || o.max.y < b.min.y || o.min.y > b.max.y)
            continue;
          near.push_back(j);
        }
      }
    if (near.empty()) continue;
    // Neighbouring samples mostly lie in the pieces that held the last few.
    uint32_t recent[4] = {near[0], near[0], near[0], near[0]};
    nested[i] = AllSamples(pieces[i], step, [&](Vec2 v) {
      for (uint32_t r : recent)
        if (Depth(pieces[r], v) >= depth) return true;
      for (uint32_t j : near)
        if (Depth(pieces[j], v) >= depth) {
          recent[3] = recent[2];
          recent[2] = recent[1];
          recent[1] = recent[0];
          recent[0] = j;
          return true;
        }
      return false;
    });
  }
  return nested;
}

}  // namespace inkway
