#include "engine/render/PolylineMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Triangulate.h"

namespace inkway {

namespace {

constexpr Color Clear(Color c) {
  return {c.r, c.g, c.b, 0};
}

// A strip from edge a-b out to a2-b2, opaque inside and clear outside.
void Rim(Vec2 a, Vec2 b, Vec2 a2, Vec2 b2, Color ca, Color cb, std::vector<Vertex>& out) {
  out.insert(out.end(),
             {{a, ca}, {b, cb}, {b2, Clear(cb)}, {a, ca}, {b2, Clear(cb)}, {a2, Clear(ca)}});
}

// A line's rim from its edge a-b outwards to a2-b2. Where the line is
// opaque, an opaque strip as wide as the rim lies just inside the edge too:
// the software renderer can shave up to a pixel off a triangle's edge, and
// the strip keeps the band's body and its rim from parting there.
void LineRim(Vec2 a, Vec2 b, Vec2 a2, Vec2 b2, Color ca, Color cb, std::vector<Vertex>& out) {
  if (ca.a >= 1 && cb.a >= 1) {
    const Vec2 ai = a - (a2 - a), bi = b - (b2 - b);
    out.insert(out.end(), {{ai, ca}, {bi, cb}, {b, cb}, {ai, ca}, {b, cb}, {a, ca}});
  }
  Rim(a, b, a2, b2, ca, cb, out);
}

// A fan of the circle round p from corner `from` to corner `to`, turning by
// `sweep` radians (counter-clockwise when positive): a round joint on the
// outside of a turn, or a round cap. It starts and ends on the quads' own
// corners so no crack shows between.
void Fan(Vec2 p, Vec2 from, Vec2 to, float sweep, float r, Color c, float feather, int circle,
         float pxPerUnit, std::vector<Vertex>& out) {
  const Vec2 n0 = (from - p).Normalized();
  const float a0 = std::atan2(n0.y, n0.x);
  const int steps = std::max(
      1, static_cast<int>(std::ceil(std::fabs(sweep) / (2 * kPi) * static_cast<float>(circle))));
  // Opaque pieces overlap their neighbours by half a pixel of arc, as the
  // quads do, against the software renderer's hairlines.
  const float overlap = c.a >= 1 && r > 0 ? std::copysign(1.0f / (r * pxPerUnit), sweep) : 0.0f;
  const auto onArc = [&](float a) { return p + Vec2{std::cos(a), std::sin(a)} * r; };
  Vec2 prev = from, prevDir = n0;
  for (int k = 1; k <= steps; ++k) {
    const float a = a0 + sweep * static_cast<float>(k) / static_cast<float>(steps);
    const Vec2 d{std::cos(a), std::sin(a)};
    const Vec2 q = k == steps ? to : p + d * r;
    const float aPrev = a0 + sweep * static_cast<float>(k - 1) / static_cast<float>(steps);
    out.insert(out.end(), {{p, c},
                           {k == 1 ? prev : onArc(aPrev - overlap), c},
                           {k == steps ? q : onArc(a + overlap), c}});
    if (feather > 0) LineRim(prev, q, prev + prevDir * feather, q + d * feather, c, c, out);
    prev = q;
    prevDir = d;
  }
}

// The wedge two quads leave open on the outside of a turn.
void JointWedge(Vec2 p, Vec2 from, Vec2 to, float r, Color c, float feather, int circle,
                float pxPerUnit, std::vector<Vertex>& out) {
  const Vec2 n0 = (from - p).Normalized(), n1 = (to - p).Normalized();
  Fan(p, from, to, std::atan2(Vec2::Cross(n0, n1), Vec2::Dot(n0, n1)), r, c, feather, circle,
      pxPerUnit, out);
}

}  // namespace

int PolylineMesh::CircleSegments(float radius) {
  return std::clamp(static_cast<int>(std::ceil(radius * 2.5f)), 12, 64);
}

void PolylineMesh::Disc(Vec2 c, float r, Color col, std::vector<Vertex>& out, float feather,
                        float pxPerUnit) {
  if (r <= 0) return;
  const int n = CircleSegments(r * pxPerUnit);
  const float step = 2 * kPi / static_cast<float>(n);
  // Bands rather than a fan from the centre: see Triangulate.
  Vec2 ring[64];
  ring[0] = {c.x + r, c.y};
  for (int i = 1; i < n; ++i) {
    const float a = step * static_cast<float>(i);
    ring[i] = c + Vec2{std::cos(a), std::sin(a)} * r;
  }
  for (int i : Triangulate(std::span<const Vec2>(ring, static_cast<size_t>(n))))
    out.push_back({ring[i], col});
  if (feather <= 0) return;
  Vec2 prev = ring[0], prevDir{1, 0};
  for (int i = 1; i <= n; ++i) {
    const float a = step * static_cast<float>(i);
    const Vec2 d{std::cos(a), std::sin(a)};
    const Vec2 p = i < n ? ring[i] : ring[0];
    Rim(prev, p, prev + prevDir * feather, p + d * feather, col, col, out);
    prev = p;
    prevDir = d;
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

void PolylineMesh::FeatherOutline(std::span<const Vertex> v, bool insideLeft, float f,
                                  std::vector<Vertex>& out) {
  if (f <= 0 || v.size() < 3) return;
  for (size_t i = 0; i < v.size(); ++i) {
    const Vertex& va = v[i];
    const Vertex& vb = v[(i + 1) % v.size()];
    const Vec2 d = (vb.position - va.position).Normalized();
    if (d == Vec2{}) continue;
    const Vec2 n = insideLeft ? Vec2{d.y, -d.x} : Vec2{-d.y, d.x};
    const Vec2 ext = d * (f * 0.5f);
    Rim(va.position, vb.position, va.position + n * f - ext, vb.position + n * f + ext, va.color,
        vb.color, out);
  }
}

void PolylineMesh::FeatherEdges(std::span<const Vertex> v, std::span<const int> edges,
                                bool mirrored, float f, std::vector<Vertex>& out) {
  if (f <= 0) return;
  for (size_t i = 0; i + 1 < edges.size(); i += 2) {
    const size_t ia = static_cast<size_t>(edges[i]), ib = static_cast<size_t>(edges[i + 1]);
    if (ia >= v.size() || ib >= v.size()) continue;
    const Vec2 a = v[ia].position, b = v[ib].position;
    const Vec2 d = (b - a).Normalized();
    if (d == Vec2{}) continue;
    // Outside is on the right of a counter-clockwise edge.
    const Vec2 n = mirrored ? Vec2{-d.y, d.x} : Vec2{d.y, -d.x};
    // Reaching a little past both ends closes the notch at convex corners.
    const Vec2 ext = d * (f * 0.5f);
    Rim(a, b, a + n * f - ext, b + n * f + ext, v[ia].color, v[ib].color, out);
  }
}

void PolylineMesh::Build(std::span<const Vec2> pts, float w0, float w1, Color c0, Color c1,
                         std::vector<Vertex>& out, float feather, float pxPerUnit) {
  Build(
      pts, [&](float t) { return Lerp(w0, w1, t); },
      [&](float t) { return Color::Lerp(c0, c1, t); }, out, feather, pxPerUnit);
}

void PolylineMesh::Build(std::span<const Vec2> pts, const std::function<float(float)>& widthAt,
                         const std::function<Color(float)>& colorAt, std::vector<Vertex>& out,
                         float feather, float pxPerUnit) {
  if (pts.empty()) return;
  float total = 0;
  for (size_t i = 1; i < pts.size(); ++i) total += Vec2::Distance(pts[i - 1], pts[i]);
  if (total <= 1e-6f) {
    Disc(pts[0], widthAt(0) * 0.5f, colorAt(0), out, feather, pxPerUnit);
    return;
  }
  // Turns smaller than this leave no gap worth a wedge: the next quad starts
  // on the previous one's corners instead, so no hairline crack opens there.
  constexpr float kStraight = 0.99999f;
  out.reserve(out.size() + pts.size() * (feather > 0 ? 27 : 15) + 2 * 9 * 64);
  // The previous quad's far corners, which the next quad and any joint
  // wedge reuse exactly.
  Vec2 prevDir{}, prevLeft{}, prevRight{};
  bool havePrev = false;
  float run = 0;
  float half = widthAt(0) * 0.5f;
  Color col = colorAt(0);
  const auto circle = [&](float r) { return CircleSegments(r * pxPerUnit); };
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const Vec2 p = pts[i], q = pts[i + 1];
    const float len = Vec2::Distance(p, q);
    if (len <= 1e-6f) continue;
    const Vec2 dir = (q - p) / len;
    const Vec2 n{-dir.y, dir.x};
    Vec2 left = p + n * half, right = p - n * half;
    if (!havePrev) {
      // Half a disc behind the first point: a full one would lie under the
      // first quad too, and show through a see-through line.
      Fan(p, left, right, kPi, half, col, feather, circle(half), pxPerUnit, out);
    } else if (Vec2::Dot(prevDir, dir) < kStraight) {
      // Left turns open on the right-hand side, right turns on the left.
      if (Vec2::Cross(prevDir, dir) > 0)
        JointWedge(p, prevRight, right, half, col, feather, circle(half), pxPerUnit, out);
      else
        JointWedge(p, prevLeft, left, half, col, feather, circle(half), pxPerUnit, out);
    } else {
      left = prevLeft;
      right = prevRight;
    }
    run += len;
    const float t1 = run / total;
    const float half1 = widthAt(t1) * 0.5f;
    const Color col1 = colorAt(t1);
    const Vec2 left1 = q + n * half1, right1 = q - n * half1;
    // Split along the centre line: the joint wedges share the half edges
    // from the centre out, and a T-junction would leave cracks. The software
    // renderer still leaves hairlines where two triangles meet on an edge
    // that lies exactly along an axis; an opaque quad reaches half a pixel
    // past its ends and past the centre line to cover them. That stays
    // inside the band: the joint's circle is tangent to the quad's end there.
    const float g = col.a >= 1 && col1.a >= 1 ? 1.0f / pxPerUnit : 0.0f;
    const Vec2 back = dir * g, across = n * g;
    const Vec2 l0 = left - back, l1 = left1 + back, r0 = right - back, r1 = right1 + back;
    const Vec2 lp = p - back - across, lq = q + back - across;
    const Vec2 rp = p - back + across, rq = q + back + across;
    out.insert(out.end(), {{l0, col},
                           {lp, col},
                           {lq, col1},
                           {l0, col},
                           {lq, col1},
                           {l1, col1},
                           {rp, col},
                           {r0, col},
                           {r1, col1},
                           {rp, col},
                           {r1, col1},
                           {rq, col1}});
    if (feather > 0) {
      LineRim(left, left1, left + n * feather, left1 + n * feather, col, col1, out);
      LineRim(right, right1, right - n * feather, right1 - n * feather, col, col1, out);
    }
    prevDir = dir;
    prevLeft = left1;
    prevRight = right1;
    havePrev = true;
    half = half1;
    col = col1;
  }
  if (havePrev)
    Fan(pts.back(), prevRight, prevLeft, kPi, half, col, feather, circle(half), pxPerUnit, out);
}

}  // namespace inkway
