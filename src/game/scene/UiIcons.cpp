/*
 * Draws each icon as a named list of flat shapes that shapes::Make turns into a sprite.
 * Coordinates are fractions of the icon's box, with x to the right and y upwards, so the pictures
 * scale with whatever size the caller gives the icon. Parts are painted in list order, and many
 * icons depend on it: rims, bodies and holes are solid shapes laid over one another, not cut-outs.
 * The functions share no state and can be called in any order.
 */
#include "game/scene/UiIcons.h"

#include <cmath>

#include "game/scene/UiPalette.h"
#include "game/scene/UiShapes.h"

namespace inkway::game::icons {

using namespace shapes;

UiSprite Coin() {
  using namespace palette;
  return Make("coin", {Circle(0.5f, 0.5f, 0.48f, kGoldDark), Circle(0.5f, 0.54f, 0.44f, kGold),
                       Ring(0.5f, 0.54f, 0.31f, 0.05f, kGoldDark),
                       RoundRect(0.44f, 0.34f, 0.12f, 0.40f, 0.05f, kGoldDark),
                       Ellipse(0.22f, 0.62f, 0.14f, 0.2f, Color{1, 1, 1, 0.55f})});
}

// The hole is a disc painted on top, so `hole` should be the colour behind the icon; the settings
// button passes its own purple.
UiSprite Gear(Color body, Color hole) {
  std::vector<Vec2> pts;
  constexpr int kTeeth = 8;
  // Four points make one tooth, 32 in all, 11.25 degrees apart. For the first tooth, points 0 and
  // 1 lie at 5 and 16.25 degrees on the outer radius, points 2 and 3 at 27.5 and 38.75 on the
  // inner one, and point 4 starts the next tooth at 50.
  for (int i = 0; i < kTeeth * 4; ++i) {
    const float a = (static_cast<float>(i) * 360.f / (kTeeth * 4) + 5.f) * kDeg2Rad;
    const float r = (i % 4 == 0 || i % 4 == 1) ? 0.48f : 0.36f;
    pts.push_back({0.5f + std::cos(a) * r, 0.5f + std::sin(a) * r});
  }
  return Make("gear", {Poly(pts, body), Circle(0.5f, 0.5f, 0.15f, hole)});
}

UiSprite Reset(Color c) {
  // The arc sweeps 290 degrees and leaves a gap between 40 and 110. Its 110-degree end lies near
  // (0.39, 0.80), inside the arrowhead, so moving either one means moving the other.
  std::vector<Vec2> arc = Arc({0.5f, 0.5f}, 0.32f, 110.f, 400.f, 24);
  return Make("reset",
              {Line(arc, 0.13f, c), Poly({{0.30f, 0.96f}, {0.50f, 0.80f}, {0.28f, 0.62f}}, c)});
}

// The triangles overlap slightly, as do the second tip (0.82) and the bar (from 0.80), so the icon
// reads as one piece.
UiSprite Skip(Color c) {
  return Make("skip", {Poly({{0.10f, 0.18f}, {0.48f, 0.5f}, {0.10f, 0.82f}}, c),
                       Poly({{0.44f, 0.18f}, {0.82f, 0.5f}, {0.44f, 0.82f}}, c),
                       RoundRect(0.80f, 0.18f, 0.11f, 0.64f, 0.04f, c)});
}

UiSprite Cart(Color c) {
  return Make("cart",
              {Line({{0.04f, 0.84f}, {0.18f, 0.84f}, {0.30f, 0.34f}, {0.82f, 0.34f}}, 0.08f, c),
               Poly({{0.22f, 0.74f}, {0.94f, 0.74f}, {0.84f, 0.42f}, {0.29f, 0.42f}}, c),
               Circle(0.36f, 0.17f, 0.09f, c), Circle(0.76f, 0.17f, 0.09f, c)});
}

UiSprite Star(Color c) {
  return Make("star", {Poly(StarPoints({0.5f, 0.47f}, 0.5f, 0.22f), c)});
}

// The fill is the same star about the same centre, scaled to roughly three quarters, so the rim
// shows on all sides; it has to come after the rim.
UiSprite StarOutline(Color fill, Color rim) {
  return Make("starOutline", {Poly(StarPoints({0.5f, 0.47f}, 0.5f, 0.22f), rim),
                              Poly(StarPoints({0.5f, 0.47f}, 0.38f, 0.165f), fill)});
}

// The half circle ends at x 0.28 and 0.72, where the two legs carry it down to 0.46. The body
// reaches up to 0.56 and is painted later, which hides the ends of the legs.
UiSprite Lock(Color body, Color shackle) {
  return Make("lock", {Line(Arc({0.5f, 0.56f}, 0.22f, 0.f, 180.f, 16), 0.11f, shackle),
                       Line({{0.28f, 0.56f}, {0.28f, 0.46f}}, 0.11f, shackle),
                       Line({{0.72f, 0.56f}, {0.72f, 0.46f}}, 0.11f, shackle),
                       RoundRect(0.14f, 0.04f, 0.72f, 0.52f, 0.12f, body),
                       Circle(0.5f, 0.33f, 0.08f, shapes::Darker(body, 0.5f)),
                       Poly({{0.46f, 0.32f}, {0.54f, 0.32f}, {0.56f, 0.14f}, {0.44f, 0.14f}},
                            shapes::Darker(body, 0.5f))});
}

UiSprite Speaker(Color c, bool on) {
  std::vector<ShapePart> parts = {
      RoundRect(0.06f, 0.34f, 0.20f, 0.32f, 0.04f, c),
      Poly({{0.22f, 0.34f}, {0.50f, 0.12f}, {0.50f, 0.88f}, {0.22f, 0.66f}}, c)};
  // Waves share the speaker's colour, while the cross that replaces them is red whatever `c` is.
  if (on) {
    parts.push_back(Line(Arc({0.50f, 0.5f}, 0.18f, -50.f, 50.f, 10), 0.08f, c));
    parts.push_back(Line(Arc({0.50f, 0.5f}, 0.34f, -50.f, 50.f, 12), 0.08f, c));
  } else {
    parts.push_back(Line({{0.62f, 0.34f}, {0.92f, 0.66f}}, 0.09f, palette::kRed));
    parts.push_back(Line({{0.62f, 0.66f}, {0.92f, 0.34f}}, 0.09f, palette::kRed));
  }
  return Make(on ? "speakerOn" : "speakerOff", std::move(parts));
}

UiSprite Vibration(Color c, bool on) {
  std::vector<ShapePart> parts = {
      RoundRect(0.32f, 0.08f, 0.36f, 0.84f, 0.08f, c),
      RoundRect(0.37f, 0.20f, 0.26f, 0.60f, 0.03f, Color{1, 1, 1, 0.35f}),
      Circle(0.5f, 0.14f, 0.035f, Color{1, 1, 1, 0.6f})};
  // The right zigzag mirrors the left about x 0.5 (0.20 with 0.80, 0.12 with 0.88); keep them in
  // step.
  if (on) {
    parts.push_back(
        Line({{0.20f, 0.30f}, {0.12f, 0.40f}, {0.20f, 0.50f}, {0.12f, 0.60f}, {0.20f, 0.70f}},
             0.06f, c));
    parts.push_back(
        Line({{0.80f, 0.30f}, {0.88f, 0.40f}, {0.80f, 0.50f}, {0.88f, 0.60f}, {0.80f, 0.70f}},
             0.06f, c));
  } else {
    parts.push_back(Line({{0.12f, 0.12f}, {0.88f, 0.88f}}, 0.09f, palette::kRed));
  }
  return Make(on ? "vibrationOn" : "vibrationOff", std::move(parts));
}

UiSprite Video(Color c, Color play) {
  return Make("video", {RoundRect(0.04f, 0.18f, 0.92f, 0.64f, 0.14f, c),
                        Poly({{0.40f, 0.32f}, {0.68f, 0.5f}, {0.40f, 0.68f}}, play)});
}

UiSprite Info(Color c) {
  return Make("info",
              {Circle(0.5f, 0.80f, 0.1f, c), RoundRect(0.40f, 0.08f, 0.20f, 0.54f, 0.06f, c)});
}

UiSprite Close(Color c) {
  return Make("close", {Line({{0.2f, 0.2f}, {0.8f, 0.8f}}, 0.16f, c),
                        Line({{0.2f, 0.8f}, {0.8f, 0.2f}}, 0.16f, c)});
}

// Three arcs share one centre near the bottom and span 80 degrees around straight up. The slash
// comes last so that it crosses them.
UiSprite WifiOff(Color c, Color slash) {
  return Make("wifiOff",
              {Line(Arc({0.5f, 0.14f}, 0.74f, 50.f, 130.f, 14), 0.09f, c),
               Line(Arc({0.5f, 0.14f}, 0.50f, 50.f, 130.f, 12), 0.09f, c),
               Line(Arc({0.5f, 0.14f}, 0.27f, 50.f, 130.f, 10), 0.09f, c),
               Circle(0.5f, 0.16f, 0.07f, c), Line({{0.14f, 0.9f}, {0.86f, 0.1f}}, 0.1f, slash)});
}

// All three rim shapes come before the skin shapes. The skin pieces overlap, so finger, palm and
// thumb merge without a dark line between them; pairing each rim with its skin would draw one.
UiSprite Hand() {
  const Color rim = palette::kInk;
  const Color skin = palette::kWhite;
  // A pointing hand: the index finger up, drawn over a dark rim.
  return Make("hand", {RoundRect(0.34f, 0.42f, 0.20f, 0.56f, 0.10f, rim),
                       RoundRect(0.22f, 0.04f, 0.62f, 0.50f, 0.16f, rim),
                       RoundRect(0.10f, 0.20f, 0.26f, 0.22f, 0.10f, rim),
                       RoundRect(0.375f, 0.45f, 0.13f, 0.50f, 0.065f, skin),
                       RoundRect(0.255f, 0.075f, 0.555f, 0.44f, 0.13f, skin),
                       RoundRect(0.135f, 0.23f, 0.20f, 0.16f, 0.08f, skin),
                       Line({{0.56f, 0.40f}, {0.56f, 0.50f}}, 0.03f, palette::kGrey),
                       Line({{0.70f, 0.40f}, {0.70f, 0.48f}}, 0.03f, palette::kGrey)});
}

UiSprite Check(Color c) {
  return Make("check", {Line({{0.14f, 0.52f}, {0.40f, 0.26f}, {0.86f, 0.76f}}, 0.16f, c)});
}

UiSprite Grid(Color c) {
  std::vector<ShapePart> parts;
  // The remainder picks the column and the quotient the row: i = 1 is bottom right, i = 2 top
  // left.
  for (int i = 0; i < 4; ++i)
    parts.push_back(RoundRect(i % 2 ? 0.54f : 0.08f, i / 2 ? 0.54f : 0.08f, 0.38f, 0.38f, 0.1f, c));
  return Make("grid", std::move(parts));
}

UiSprite Bulb(Color glass, Color base) {
  return Make("bulb", {Circle(0.5f, 0.6f, 0.32f, glass),
                       Poly({{0.34f, 0.42f}, {0.66f, 0.42f}, {0.6f, 0.24f}, {0.4f, 0.24f}}, glass),
                       RoundRect(0.38f, 0.06f, 0.24f, 0.16f, 0.05f, base)});
}

}  // namespace inkway::game::icons
