/*
 * Makes the strokes that levels are tested with, without playing any of them. CheapStrokes lays a
 * fixed grid that ignores the level, 129 strokes for the default area. SampleStrokes picks pairs
 * of points near the spots Anchors collects and joins them as a line, an arc or a ramp. Its random
 * numbers come from one Rng, drawn in a fixed order, so adding or moving a draw changes every
 * later stroke for the same seed.
 */
#include "levels/CheckStrokes.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace inkway::levels {

namespace {

std::string Fmt(const char* f, float a) {
  char buf[64];
  std::snprintf(buf, sizeof buf, f, static_cast<double>(a));
  return buf;
}

// splitmix64: the same numbers on every machine and standard library.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed) {}
  uint64_t Next() {
    uint64_t z = (s_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  // Next() >> 11 keeps the top 53 bits, as many as a double holds exactly, and the factor is 1 /
  // 2^53, so u lies in [0, 1).
  float Uniform(float lo, float hi) {
    const double u = static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
    return lo + static_cast<float>(u) * (hi - lo);
  }
  // n must not be zero; SampleStrokes returns before its first draw when there are no anchors.
  size_t Pick(size_t n) { return static_cast<size_t>(Next() % n); }

 private:
  uint64_t s_;
};

// Where a player's eye goes: in front of each car, the top corners of the
// roads (the edges of every gap and step), the foot of each finish.
std::vector<Vec2> Anchors(const game::LevelData& level) {
  using K = game::LevelObjectKind;
  std::vector<Vec2> a;
  for (const auto& car : {level.red, level.blue}) {
    if (!car) continue;
    // A mirrored car faces left, so its anchor lies 1.3 to the left of its position instead of to
    // the right.
    const float dir = car->mirrored ? -1.0f : 1.0f;
    a.push_back(car->position + Vec2{dir * 1.3f, 0.1f});
  }
  for (const auto& o : level.objects) {
    if (o.kind == K::Finish) a.push_back(o.position - Vec2{0, 0.5f});
    if (o.kind != K::Ground || !o.hasShape) continue;
    // Only boxes that lie nearly level count, since the corners below are worked out without
    // turning them.
    if (o.shape.type == game::LevelShape::Type::Box && std::fabs(o.rotation) < 1) {
      const Vec2 half = o.shape.size * 0.5f;
      if (half.y > 6) continue;  // a side wall
      for (float sx : {-1.0f, 1.0f}) {
        const Vec2 corner = o.position + Vec2{sx * half.x, half.y};
        // Corners at or beyond 3.55 are left out, as they touch the side edges at 3.6. The rest
        // are raised by 0.25, so the anchor hangs above the road and not in it.
        if (std::fabs(corner.x) < 3.55f) a.push_back(corner + Vec2{0, 0.25f});
      }
    } else if (o.shape.type == game::LevelShape::Type::Polygon) {
      for (const Vec2& p : o.shape.points) {
        const Vec2 w = o.position + p;
        if (std::fabs(w.x) < 3.55f && w.y > -5 && w.y < 4.5f) a.push_back(w + Vec2{0, 0.25f});
      }
    }
  }
  return a;
}

}  // namespace

std::vector<Stroke> CheapStrokes(const PlayArea& area) {
  std::vector<Stroke> out;
  for (int i = 0;; ++i) {
    // Worked out from i and not summed up, so rounding errors do not pile up. With the default
    // area i runs from 0 to 95, and the 1e-3 below keeps the last line at y = 4.5.
    const float y = area.bottom + 0.1f * static_cast<float>(i);
    if (y > area.top + 1e-3f) break;
    out.push_back({Fmt("full-width horizontal at y = %.1f", y), {{area.left, y}, {area.right, y}}});
  }
  for (int i = 1;; ++i) {
    // The default area gives 28 verticals, from x = -3.40 to x = 3.35.
    const float x = area.left + 0.25f * static_cast<float>(i) - 0.05f;
    if (x > area.right - 0.05f) break;
    out.push_back({Fmt("vertical at x = %.2f", x), {{x, area.top}, {x, area.bottom}}});
  }
  out.push_back({"diagonal from top left to bottom right",
                 {{area.left, area.top}, {area.right, area.bottom}}});
  out.push_back({"diagonal from top right to bottom left",
                 {{area.right, area.top}, {area.left, area.bottom}}});
  out.push_back({"dot in the middle", {{0, 0}, {0.04f, 0.02f}}});
  Stroke tap{"tap in the middle", {{0, 0}}};
  tap.tap = true;
  out.push_back(tap);
  Stroke scribble{"scribble over the whole screen", {}};
  bool left = true;
  // Each pass falls 0.45 while crossing, and the next starts 0.45 lower on the side where this one
  // ended, so the points join into one zigzag. From 4.5 down to -5 that makes 11 passes.
  for (float y = area.top; y >= area.bottom; y -= 0.9f) {
    scribble.points.push_back({left ? area.left + 0.1f : area.right - 0.1f, y});
    scribble.points.push_back({left ? area.right - 0.1f : area.left + 0.1f, y - 0.45f});
    left = !left;
  }
  scribble.speed = 12;
  out.push_back(scribble);
  return out;
}

std::vector<Stroke> SampleStrokes(const game::LevelData& level, int count, uint64_t seed) {
  const std::vector<Vec2> anchors = Anchors(level);
  std::vector<Stroke> out;
  if (anchors.empty()) return out;
  Rng rng(seed);
  auto near = [&](float spread) {
    const Vec2 a = anchors[rng.Pick(anchors.size())];
    return a + Vec2{rng.Uniform(-spread, spread), rng.Uniform(-spread, spread)};
  };
  // A rejected pair still uses up random numbers but adds no stroke. The lower bound also keeps
  // the division by length below away from zero. A larger count only extends the list: the first
  // strokes stay the same.
  while (static_cast<int>(out.size()) < count) {
    const Vec2 a = near(0.4f);
    Vec2 b = near(0.4f);
    const float length = Vec2::Distance(a, b);
    if (length < 0.6f || length > 6.5f) continue;
    Stroke s;
    s.speed = rng.Uniform(4, 8);
    const uint64_t shape = rng.Next() % 3;
    const Vec2 along = (b - a) * (1.0f / length);
    const Vec2 normal{-along.y, along.x};
    if (shape == 0) {
      s.name = "line";
      s.points = {a, b};
    } else if (shape == 1) {
      s.name = "arc";
      const float bulge = rng.Uniform(-0.35f, 0.35f) * length;
      for (int i = 0; i <= 8; ++i) {
        // 4t(1 - t) is 0 at both ends and 1 in the middle, so the arc starts at a, ends at b and
        // is off the straight line by the full bulge halfway. A bulge of 1.4 gives 1.05 at t =
        // 0.25.
        const float t = static_cast<float>(i) / 8;
        s.points.push_back(a + (b - a) * t + normal * (bulge * 4 * t * (1 - t)));
      }
    } else {
      s.name = "ramp";
      const float t = rng.Uniform(0.25f, 0.75f);
      s.points = {a, a + (b - a) * t + normal * rng.Uniform(-0.8f, 0.8f), b};
    }
    // As a level file would store it, so a stroke found here plays the same
    // once written down.
    for (Vec2& p : s.points) p = {std::round(p.x * 100) / 100, std::round(p.y * 100) / 100};
    s.speed = std::round(s.speed * 10) / 10;
    char buf[96];
    std::snprintf(buf, sizeof buf, " from (%.2f, %.2f) to (%.2f, %.2f)", static_cast<double>(a.x),
                  static_cast<double>(a.y), static_cast<double>(b.x), static_cast<double>(b.y));
    s.name += buf;
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace inkway::levels
