#include "engine/physics/NestedPieces.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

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

// A piece with the lengths and directions its distance needs worked out
// once, by the very operations that would work them out on each call.
struct Shape {
  Vec2 a{}, u{};
  float len = 0;
  float radius = 0;
  float round = 0;  // how far the solid reaches round the core
  bool box = false;
};

Shape Prepare(const LinePiece& p) {
  Shape s;
  s.a = p.a;
  s.radius = p.radius;
  s.box = p.box;
  s.round = p.box ? p.skin : p.radius;
  if (p.box) {
    const Vec2 d = p.b - p.a;
    s.len = d.Length();
    if (s.len > 0) s.u = d * (1.0f / s.len);
  }
  return s;
}

// Signed distance from v to the piece's core (negative inside).
float CoreDistance(const Shape& p, Vec2 v) {
  if (!p.box) return Vec2::Distance(v, p.a);
  if (p.len <= 0) return Vec2::Distance(v, p.a) - p.radius;
  const Vec2 w = v - p.a;
  const float t = Vec2::Dot(w, p.u);
  const float s = std::fabs(Vec2::Cross(p.u, w));
  const float dx = std::max(-t, t - p.len);
  const float dy = s - p.radius;
  // The root of a lone square is the number itself, to the last bit.
  if (dx <= 0 && dy <= 0) return std::max(dx, dy);
  if (dx <= 0) return dy;
  if (dy <= 0) return dx;
  return Vec2{dx, dy}.Length();
}

// The corners of a piece's core and the radius round them.
struct Corners {
  Vec2 at[4];
  float round = 0;
  int count = 0;
  explicit Corners(const LinePiece& p) { count = Core(p, at, round); }
};

// Both pieces are convex, so `inner` lies in `outer` when every rounded
// corner of it does.
bool Inside(const Corners& inner, const Shape& outer, float slack) {
  for (int i = 0; i < inner.count; ++i)
    if (CoreDistance(outer, inner.at[i]) + inner.round > outer.round + slack) return false;
  return true;
}

// How far inside the piece v lies (negative outside).
float Depth(const Shape& p, Vec2 v) {
  return p.round - CoreDistance(p, v);
}

// Square cells over all the pieces, each listing the pieces that reach into
// it (a piece is listed wherever some point of the cell may lie within it,
// or within `slack` of it): whatever holds a point is among the pieces of
// the point's cell.
class Grid {
 public:
  Grid(std::span<const Shape> shapes, std::span<const Box2> bounds, float cell, float slack) {
    Box2 all = bounds[0];
    for (const Box2& b : bounds) {
      all.min = {std::min(all.min.x, b.min.x), std::min(all.min.y, b.min.y)};
      all.max = {std::max(all.max.x, b.max.x), std::max(all.max.y, b.max.y)};
    }
    // A grid far larger than the stroke's pieces would need gets coarser cells.
    constexpr double kMaxCells = 1 << 22;
    const Vec2 size = all.max - all.min;
    const double wanted = (size.x / cell + 3.0) * (size.y / cell + 3.0);
    if (wanted > kMaxCells) cell *= static_cast<float>(std::sqrt(wanted / kMaxCells));
    cell_ = cell;
    inv_ = 1.0f / cell;
    origin_ = all.min - Vec2{cell, cell};
    nx_ = static_cast<int>(std::ceil((all.max.x - origin_.x) * inv_)) + 1;
    ny_ = static_cast<int>(std::ceil((all.max.y - origin_.y) * inv_)) + 1;
    // Half the cell's diagonal, and a hair for rounding.
    const float reach = cell * 0.7072f + slack + 1e-4f;
    std::vector<std::pair<uint32_t, uint32_t>> listed;  // cell, piece
    listed.reserve(shapes.size() * 16);
    for (size_t i = 0; i < shapes.size(); ++i) {
      const Box2& b = bounds[i];
      const int x0 = std::max(0, Column(b.min.x - reach)),
                x1 = std::min(nx_ - 1, Column(b.max.x + reach));
      const int y0 = std::max(0, Row(b.min.y - reach)),
                y1 = std::min(ny_ - 1, Row(b.max.y + reach));
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          const Vec2 centre = origin_ + Vec2{(x + 0.5f) * cell, (y + 0.5f) * cell};
          if (CoreDistance(shapes[i], centre) <= shapes[i].round + reach)
            listed.emplace_back(static_cast<uint32_t>(y * nx_ + x), static_cast<uint32_t>(i));
        }
    }
    start_.assign(static_cast<size_t>(nx_) * ny_ + 1, 0);
    for (const auto& l : listed) ++start_[l.first + 1];
    for (size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
    items_.resize(listed.size());
    std::vector<uint32_t> fill(start_.begin(), start_.end() - 1);
    for (const auto& l : listed) items_[fill[l.first]++] = l.second;
  }

  // The pieces listed in the cell of v (none outside the grid).
  std::span<const uint32_t> At(Vec2 v) const {
    const int x = Column(v.x), y = Row(v.y);
    if (x < 0 || y < 0 || x >= nx_ || y >= ny_) return {};
    const size_t c = static_cast<size_t>(y) * nx_ + x;
    return {items_.data() + start_[c], items_.data() + start_[c + 1]};
  }

 private:
  int Column(float x) const { return static_cast<int>(std::floor((x - origin_.x) * inv_)); }
  int Row(float y) const { return static_cast<int>(std::floor((y - origin_.y) * inv_)); }

  Vec2 origin_{};
  float cell_ = 1, inv_ = 1;
  int nx_ = 0, ny_ = 0;
  std::vector<uint32_t> start_, items_;
};

// Points over the whole of a piece (its outline first, where a piece at the
// edge of the shape shows soonest that it is needed), `step` apart; every
// point of the piece lies within step * 0.71 of one of them.
// Unit directions round a circle, worked out again only for a new count.
class Ring {
 public:
  const std::vector<Vec2>& Of(int count) {
    if (count != count_) {
      count_ = count;
      dirs_.clear();
      for (int k = 0; k < count; ++k) {
        const float a = 2 * 3.14159265f * k / count;
        dirs_.push_back({std::cos(a), std::sin(a)});
      }
    }
    return dirs_;
  }

 private:
  int count_ = 0;
  std::vector<Vec2> dirs_;
};

template <class F>
bool AllSamples(const LinePiece& p, float step, Ring& ring, F&& covered) {
  if (!p.box) {
    const int around = std::max(8, static_cast<int>(std::ceil(2 * 3.14159265f * p.radius / step)));
    const std::vector<Vec2>& dirs = ring.Of(around);
    for (int k = 0; k < around; ++k)
      if (!covered(p.a + dirs[k] * p.radius)) return false;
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
  if (pieces.size() < 2) return std::vector<bool>(pieces.size(), false);
  std::vector<uint8_t> nested(pieces.size(), 0);
  float radius = 0;
  for (const LinePiece& p : pieces) radius = std::max(radius, p.radius);
  std::vector<Shape> shapes;
  std::vector<Box2> bounds;
  shapes.reserve(pieces.size());
  bounds.reserve(pieces.size());
  for (const LinePiece& p : pieces) {
    shapes.push_back(Prepare(p));
    bounds.push_back(Bounds(p));
  }
  // A cell as wide as the line's half: a point's cell lists few more pieces
  // than the ones that hold it.
  const Grid grid(shapes, bounds, std::max(radius, 0.02f), slack);
  // A piece that holds another holds its middle.
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Box2& b = bounds[i];
    const Vec2 mid = (b.min + b.max) * 0.5f;
    const Corners inner(pieces[i]);
    for (uint32_t j : grid.At(mid)) {
      if (!bounds[j].Contains(b, slack) || j == i || nested[j]) continue;
      // Whatever holds the corners holds the middle (a hair given for rounding).
      if (CoreDistance(shapes[j], mid) + inner.round > shapes[j].round + slack + 1e-4f) continue;
      // Two equal pieces hold each other: the later one goes.
      if (Inside(inner, shapes[j], slack) &&
          (j < i || !Inside(Corners(pieces[j]), shapes[i], slack))) {
        nested[i] = 1;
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
  Ring ring;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (nested[i]) continue;
    // Neighbouring samples mostly lie in the pieces that held the last few.
    uint32_t recent[4];
    int known = 0;
    nested[i] = AllSamples(pieces[i], step, ring, [&](Vec2 v) {
      for (int k = 0; k < known; ++k)
        if (Depth(shapes[recent[k]], v) >= depth) return true;
      for (uint32_t j : grid.At(v)) {
        if (j == i || nested[j] || Depth(shapes[j], v) < depth) continue;
        known = std::min(known + 1, 4);
        for (int k = known - 1; k > 0; --k) recent[k] = recent[k - 1];
        recent[0] = j;
        return true;
      }
      return false;
    });
  }
  return std::vector<bool>(nested.begin(), nested.end());
}

}  // namespace inkway
