/*
 * Draws the red and blue signs as sprites about one unit wide and attaches them to objects. Sprite
 * lays a smaller white shape over a dark one, and Add sizes the result through the child's scale,
 * so the drawing itself never depends on the size asked for.
 */
#include "game/scene/ColourMark.h"

#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace inkway::game {

namespace {
const Color kRim = Color::Hex(0x1B1530);
const Color kSign{1, 1, 1, 1};

std::vector<Vec2> Circle(float r, int n = 24) {
  std::vector<Vec2> out;
  for (int i = 0; i < n; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
    out.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return out;
}

// Pointing up, centred on its middle so it sits where the dot would.
std::vector<Vec2> Triangle(float r) {
  std::vector<Vec2> out;
  for (int i = 0; i < 3; ++i) {
    // Starting at 90 degrees puts the first corner on top, with the others at 210 and 330. For r =
    // 0.62 the shift of 0.0744 leaves the top near 0.55 and the base near -0.38.
    const float a = kPi * 0.5f + 2 * kPi * static_cast<float>(i) / 3;
    out.push_back({r * std::cos(a), r * std::sin(a) - r * 0.12f});
  }
  return out;
}
}  // namespace

SpritePtr ColourMark::Sprite(bool red) {
  // The namespace is spelled out because plain Sprite means this method inside the class.
  auto s = std::make_shared<inkway::Sprite>();
  s->name = red ? "mark_red" : "mark_blue";
  // A unit-wide sign: the rim, then the white sign inside it.
  if (red) {
    s->shapes.push_back({Circle(0.5f), kRim, {}});
    s->shapes.push_back({Circle(0.36f), kSign, {}});
  } else {
    // A radius of 0.62 makes the triangle about 1.07 wide, close to the circle's 1.
    s->shapes.push_back({Triangle(0.62f), kRim, {}});
    s->shapes.push_back({Triangle(0.42f), kSign, {}});
  }
  s->Finish();
  return s;
}

GameObject* ColourMark::Add(Scene& scene, GameObject* parent, bool red, Vec2 at, float size,
                            int sortingOrder) {
  GameObject* mark = scene.CreateObject("mark", parent->transform());
  mark->transform()->SetLocalPosition(Vec3{at, 0});
  mark->transform()->SetLocalScale({size, size, 1});
  auto* sr = mark->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite(red);
  sr->sortingOrder = sortingOrder;
  return mark;
}

}  // namespace inkway::game
