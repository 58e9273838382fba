/*
 * Turns a skin and the car's wheel layout into a list of flat shapes for a shop icon. The extent
 * of the outline and wheels gives one scale and centre, which the lambdas use to map car units to
 * fractions of the box. Parts are then pushed from back to front: shadow, dark rim, body, details,
 * wheels.
 */
#include "game/scene/CarArt.h"

#include <algorithm>

#include "game/scene/GameConfig.h"
#include "game/scene/UiShapes.h"

namespace inkway::game {

using namespace shapes;

UiSprite CarArt::Icon(const CarSkinConfig& skin, const CarConfig& car, Color tint) {
  // The car's extent in its own units: body, details and wheels.
  Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  auto grow = [&](Vec2 p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  };
  for (Vec2 p : skin.outline) grow(p);
  for (Vec2 w : {car.frontWheel, car.backWheel}) {
    grow(w - Vec2{car.wheelRadius, car.wheelRadius});
    grow(w + Vec2{car.wheelRadius, car.wheelRadius});
  }
  // One scale for both axes, centred in the box with a margin.
  const Vec2 ext = hi - lo;
  // The tighter axis wins. A car 2 wide and 1 high gives min(0.72, 0.86) = 0.72, so it fills 0.9
  // of the width. The 1e-3 floors prevent a division by zero.
  const float scale =
      std::min(0.9f * kAspect / std::max(ext.x, 1e-3f), 0.86f / std::max(ext.y, 1e-3f));
  const Vec2 mid = (lo + hi) * 0.5f;
  // Only x is divided by the aspect, because both results are fractions of a box that is wider
  // than high.
  auto F = [&](Vec2 p) {
    return Vec2{0.5f + (p.x - mid.x) * scale / kAspect, 0.52f + (p.y - mid.y) * scale};
  };
  auto poly = [&](const std::vector<Vec2>& pts, Vec2 offset = {}) {
    std::vector<Vec2> out;
    for (Vec2 p : pts) out.push_back(F(p + offset));
    return out;
  };
  // Separate half-width and half-height keep the wheel round once the box is stretched to its
  // aspect.
  auto wheel = [&](Vec2 c, float r, Color col) {
    const Vec2 f = F(c);
    const float w = r * scale / kAspect, h = r * scale;
    return Ellipse(f.x - w, f.y - h, 2 * w, 2 * h, col);
  };
  const Color body{skin.bodyColor.r * tint.r, skin.bodyColor.g * tint.g, skin.bodyColor.b * tint.b,
                   1};
  std::vector<ShapePart> parts;
  const Vec2 ground = F({mid.x, lo.y});
  parts.push_back(Ellipse(0.08f, ground.y - 0.05f, 0.84f, 0.1f, Color{0, 0, 0, 0.18f}));
  // A darker copy of the body just below it reads as its outline.
  parts.push_back(Poly(poly(skin.outline, {0, -0.03f}), Darker(body, 0.62f)));
  parts.push_back(Poly(poly(skin.outline), body));
  for (const CarSkinConfig::Detail& d : skin.details)
    parts.push_back(Poly(poly(d.polygon, skin.meshOffset), d.color));
  for (Vec2 w : {car.backWheel, car.frontWheel}) {
    parts.push_back(wheel(w, car.wheelRadius, Color::Hex(0x2B2B35)));
    parts.push_back(wheel(w, car.wheelRadius * 0.5f, Color::Hex(0xD5D9E0)));
  }
  return Make(skin.name.c_str(), std::move(parts));
}

}  // namespace inkway::game
