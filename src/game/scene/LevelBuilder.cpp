/*
 * Turns level data into a tree of scene objects with colliders, bodies, drawn shapes and obstacle
 * components. The builder makes the root with its Level component, adds the car start points, then
 * creates one child for each level object and lets its kind choose the method that furnishes it. A
 * second pass joins buttons to their targets, and the tutorial line comes last. The free helpers
 * turn one LevelShape into an outline, a collider or a sprite, so what is drawn and what collides
 * come from the same data. Template packs the same build into a closure that can run later.
 */
#include "game/scene/LevelBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/anim/Animator.h"
#include "engine/anim/BoneBody.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "game/common/Layers.h"
#include "game/common/SkeletalAnimationWorld.h"
#include "game/core/Level.h"
#include "game/core/LevelKinds.h"
#include "game/obstacles/AreaCar.h"
#include "game/obstacles/Bullets.h"
#include "game/obstacles/Obstacles.h"
#include "game/scene/CarBuilder.h"
#include "game/scene/ColourMark.h"

namespace inkway::game {

namespace {

// Below this height nothing of a level is shown: an explosion area there is
// the floor of the world.
constexpr float kWorldFloorY = -5.5f;

using Kind = LevelObjectKind;

// The points run counterclockwise from angle zero and the first is not repeated at the end. With
// 24 segments they lie 15 degrees apart on the circle, so the straight edges between them run
// slightly inside it.
std::vector<Vec2> CirclePoints(Vec2 c, float r, int segments = 24) {
  std::vector<Vec2> out;
  for (int i = 0; i < segments; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return out;
}

// `size` is the full width and height: {0.9, 1.2} around the origin gives corners at x ±0.45 and y
// ±0.6, counterclockwise from the lower left.
std::vector<Vec2> BoxPoints(Vec2 size, Vec2 c = {}) {
  float hx = size.x * 0.5f, hy = size.y * 0.5f;
  return {{c.x - hx, c.y - hy}, {c.x + hx, c.y - hy}, {c.x + hx, c.y + hy}, {c.x - hx, c.y + hy}};
}

// Points are in the object's own frame. A box or circle is centred on the origin, while a polygon
// keeps whatever offset its points have.
std::vector<Vec2> Outline(const LevelShape& s) {
  switch (s.type) {
    case LevelShape::Type::Box:
      return BoxPoints(s.size);
    case LevelShape::Type::Polygon:
      return s.points;
    case LevelShape::Type::Circle:
      return CirclePoints({}, s.radius);
  }
  return {};
}

// Gathers coloured pieces for one sprite in the order they are added; callers add a backing shape
// before the details that lie on it.
struct Look {
  std::vector<Sprite::Shape> shapes;
  void Add(std::vector<Vec2> pts, Color c) { shapes.push_back({std::move(pts), c, {}}); }
};

// Finish is called once the shapes and outlines are all in place, so add nothing to the sprite
// after it. The renderer is returned so that callers can mark it static.
SpriteRenderer* Show(GameObject* go, Look look, int order, const std::vector<Vec2>& outline = {}) {
  auto s = std::make_shared<Sprite>();
  s->name = go->name();
  s->shapes = std::move(look.shapes);
  if (!outline.empty()) s->outlines.push_back(outline);
  s->Finish();
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->sprite = s;
  sr->sortingOrder = order;
  return sr;
}

// With `forcePolygon` a circle becomes its 24-point outline instead of a true circle collider. The
// base pointer is returned so that callers can chain friction or density onto it.
Collider2D* AddCollider(GameObject* go, const LevelShape& s, bool trigger,
                        bool forcePolygon = false) {
  Collider2D* c = nullptr;
  if (forcePolygon || s.type == LevelShape::Type::Polygon) {
    auto* p = go->AddComponent<PolygonCollider2D>();
    p->SetPoints(Outline(s));
    c = p;
  } else if (s.type == LevelShape::Type::Box) {
    auto* b = go->AddComponent<BoxCollider2D>();
    b->SetSize(s.size);
    c = b;
  } else {
    auto* ci = go->AddComponent<CircleCollider2D>();
    ci->SetRadius(s.radius);
    c = ci;
  }
  c->SetIsTrigger(trigger);
  return c;
}

// Gives kinds that may come without a shape a default one to fall back on.
LevelShape BoxShape(float w, float h) {
  LevelShape s;
  s.type = LevelShape::Type::Box;
  s.size = {w, h};
  return s;
}

// Spikes across the top of a box, pointing up in the object's frame.
Look ThornsLook(const LevelShape& s) {
  // Only the bounding box of the outline counts, so a polygon or circle gets the same straight row
  // of spikes as a box. For a box 1.7 wide and 1 high, y runs from -0.5 to 0.5: the base ends at
  // -0.15, its red band starts at -0.2375, and ten spikes fill the width.
  Look look;
  auto outline = Outline(s);
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (auto& p : outline) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  const float base = minY + (maxY - minY) * 0.35f;
  look.Add({{minX, minY}, {maxX, minY}, {maxX, base}, {minX, base}}, Color::Hex(0x2B2D42));
  // A warning band along the top of the base.
  const float band = base - (base - minY) * 0.25f;
  look.Add({{minX, band}, {maxX, band}, {maxX, base}, {minX, base}}, Color::Hex(0x9D0208));
  // The reader bounds every size, but the count of pieces is capped here too,
  // so no number in a file can make the look cost more than this.
  constexpr float kMaxSpikes = 512;
  // Rounding to a whole count and then dividing the width by it makes the row end exactly at the
  // right edge: a width of 1 gives 6 spikes of about 0.167. The clamp works on the float, before
  // the cast, because converting a value too large for an int is undefined.
  int n = static_cast<int>(std::clamp(std::round((maxX - minX) / 0.17f), 2.0f, kMaxSpikes));
  float w = (maxX - minX) / static_cast<float>(n);
  // Narrow blades lit from the right, with blood-red points: they must read
  // as sharp at a glance.
  const float tipFrom = 0.7f;
  const float tipY = base + (maxY - base) * tipFrom;
  for (int i = 0; i < n; ++i) {
    const float x0 = minX + w * static_cast<float>(i), x1 = x0 + w, xm = x0 + w * 0.5f;
    look.Add({{x0, base}, {xm, base}, {xm, maxY}}, Color::Hex(0x6B7280));
    look.Add({{xm, base}, {x1, base}, {xm, maxY}}, Color::Hex(0xE5E7EB));
    // The blade's sides have closed in by the same fraction as the height climbed, so these two
    // points lie on its edges and the red tip continues the blade without a step.
    const float lx = x0 + (xm - x0) * tipFrom, rx = x1 - (x1 - xm) * tipFrom;
    look.Add({{lx, tipY}, {rx, tipY}, {xm, maxY}}, Color::Hex(0xD00000));
  }
  return look;
}

// Serves a single Build call. It keeps references to the scene, the level and the configuration,
// so all three must outlive it, and objects_ and byId_ gather what that one call creates.
class Builder {
 public:
  Builder(Scene& scene, const LevelData& level, const GameConfig& config)
      : scene_(scene), level_(level), config_(config) {}

  GameObject* Build(Transform* parent) {
    // Held open through the button wiring and the tutorial, so creation hooks do not meet a
    // half-connected level.
    Scene::BatchScope batch(scene_);
    root_ = scene_.CreateObject(level_.name.empty() ? "Level" : level_.name, parent);
    auto* lvl = root_->AddComponent<Level>();
    lvl->par = level_.Par();
    lvl->solution = level_.solution.points;
    if (level_.red) StartPoint("posCarRed", *level_.red);
    if (level_.blue) StartPoint("posCarBlue", *level_.blue);
    // Pushed in file order, which lets the loop below pair objects_[i] with level_.objects[i].
    for (auto& o : level_.objects) objects_.push_back(Object(o));
    // Buttons are wired once every target exists.
    for (size_t i = 0; i < level_.objects.size(); ++i) {
      const LevelObject& o = level_.objects[i];
      if (o.kind != Kind::Button) continue;
      Obstacles* button = objects_[i]->GetComponent<Obstacles>();
      // The `connect` id must name an object of this level, since map::at throws on an unknown
      // key. The target also needs an Obstacles component to be linked, and its kind needs a
      // button entry in the kind table, which is dereferenced on the next line.
      button->objConnect = byId_.at(o.connect)->GetComponent<Obstacles>();
      button->type = *LevelKind(level_.FindById(o.connect)->kind).button;
    }
    if (level_.hasTutorial()) {
      lvl->hasTutorial = true;
      lvl->tutorial = Tutorial();
    }
    return root_;
  }

 private:
  // A start point is a bare transform without collider or sprite. A mirrored start is expressed as
  // an x scale of -1, the same way Object mirrors level objects.
  void StartPoint(const char* name, const CarStart& start) {
    GameObject* p = scene_.CreateObject(name, root_->transform());
    p->transform()->SetLocalPosition(Vec3{start.position, 0});
    if (start.mirrored) p->transform()->SetLocalScale({-1, 1, 1});
  }

  GameObject* Tutorial() {
    GameObject* t = scene_.CreateObject("tutorial", root_->transform());
    auto* line = t->AddComponent<LineRenderer>();
    std::vector<Vec3> pts;
    for (Vec2 p : level_.tutorial) pts.push_back(Vec3{p, 0});
    line->SetPositions(pts);
    // Four fifths of the configured line width, so the half-transparent guide is thinner than a
    // line of that width.
    line->startWidth = line->endWidth = config_.line.width * 0.8f;
    line->SetColors(Color{1, 1, 1, 0.55f}, Color{1, 1, 1, 0.55f});
    // Above the other sorting orders set in this builder, except the finish star at 41.
    line->sortingOrder = 40;
    return t;
  }

  // Position, rotation and mirroring are set before the switch because the kind's method may
  // depend on them: Cannon converts the ball's offset to world space through this transform.
  GameObject* Object(const LevelObject& o) {
    GameObject* go =
        scene_.CreateObject(o.id.empty() ? KindName(o.kind) : o.id, root_->transform());
    go->transform()->SetLocalPosition(Vec3{o.position, 0});
    go->transform()->SetLocalEulerAngles({0, 0, o.rotation});
    if (o.mirrored) go->transform()->SetLocalScale({-1, 1, 1});
    // Only objects with an id can be a button's target. Ids should be unique within a level,
    // because a repeated one replaces the earlier entry.
    if (!o.id.empty()) byId_[o.id] = go;
    switch (o.kind) {
      case Kind::Ground:
        Ground(go, o);
        break;
      case Kind::Block:
        Block(go, o);
        break;
      case Kind::Start:
        StartFlag(go, o);
        break;
      case Kind::Finish:
        Finish(go, o);
        break;
      case Kind::Thorns:
        Thorns(go, o);
        break;
      case Kind::Spring:
        Spring(go, o);
        break;
      case Kind::Cannon:
        Cannon(go, o);
        break;
      case Kind::Button:
        Button(go, o);
        break;
      case Kind::Pedestrian:
        Pedestrian(go, o);
        break;
      case Kind::Explosion:
        Explosion(go, o);
        break;
      case Kind::Enemy:
        Enemy(go, o);
        break;
      case Kind::NoDraw:
        NoDraw(go, o);
        break;
    }
    // Applied after the switch so that a tag or layer from the level data overrides the one its
    // kind has just set. An empty tag or a negative layer keeps the kind's choice.
    if (!o.tag.empty()) go->SetTag(o.tag);
    if (o.layer >= 0) go->SetLayer(o.layer);
    return go;
  }

  // The kind's table entry must hold an obstacle type, as it is dereferenced here. Ground, Block
  // and Explosion do not come through this method.
  Obstacles* Obstacle(GameObject* go, const LevelObject& o) {
    auto* ob = go->AddComponent<Obstacles>();
    ob->type = *LevelKind(o.kind).obstacle;
    return ob;
  }

  // Gets a collider but no Rigidbody2D, unlike Block, and its sprite is marked static.
  void Ground(GameObject* go, const LevelObject& o) {
    go->SetLayer(Layers::Ground);
    go->SetTag("brick");
    AddCollider(go, o.shape, false)->SetFriction(0.9f);
    Look look;
    look.Add(Outline(o.shape), Color::Hex(0x8C6A4F));
    Show(go, look, 5)->isStatic = true;
  }

  // The body type is left at the Rigidbody2D default, and the sprite is not marked static as
  // Ground's is.
  void Block(GameObject* go, const LevelObject& o) {
    go->SetLayer(Layers::Pusher);
    go->AddComponent<Rigidbody2D>();
    AddCollider(go, o.shape, false)->SetDensity(1.5f);
    Look look;
    look.Add(Outline(o.shape), Color::Hex(0xC98B3F));
    Show(go, look, 8);
  }

  // The flag has no collider. Its pole is 0.9 high and centred at 0.45, so its foot stands on the
  // object's origin.
  void StartFlag(GameObject* go, const LevelObject& o) {
    go->SetLayer(Layers::Prop);
    Obstacle(go, o);
    Look look;
    look.Add(BoxPoints({0.05f, 0.9f}, {0, 0.45f}), Color::Hex(0x555555));
    look.Add({{0.03f, 0.9f}, {0.4f, 0.78f}, {0.03f, 0.66f}}, Color::Hex(0x2EC4B6));
    Show(go, look, 4)->isStatic = true;
  }

  void Finish(GameObject* go, const LevelObject& o) {
    // Anything other than "red" is treated as blue, for the tag, the tint and the mark alike.
    const bool red = o.color == "red";
    go->SetLayer(Layers::Zone);
    go->SetTag(red ? "finish_red" : "finish_blue");
    LevelShape shape = o.hasShape ? o.shape : BoxShape(0.9f, 1.2f);
    // A trigger, so a car can drive into the zone instead of hitting it.
    AddCollider(go, shape, true);
    Obstacle(go, o);
    const Color c = red ? Color::Hex(0xFF5A5F, 0.3f) : Color::Hex(0x3A86FF, 0.3f);
    Look look;
    look.Add(Outline(shape), c);
    // A chequered line on the ground.
    auto outline = Outline(shape);
    float minY = 1e9f;
    for (auto& p : outline) minY = std::min(minY, p.y);
    // Six squares of 0.12 with centres from -0.3 to 0.3 make a strip from -0.36 to 0.36, whatever
    // the width of the zone. Adding 0.06, half a square, rests them on its lowest edge.
    for (int i = 0; i < 6; ++i)
      look.Add(BoxPoints({0.12f, 0.12f}, {-0.3f + 0.12f * static_cast<float>(i), minY + 0.06f}),
               i % 2 ? Color::Hex(0x222222) : Color::Hex(0xFFFFFF));
    Show(go, look, 3)->isStatic = true;
    float midY = 0;
    // Averages the outline's corners, so the colour mark follows a polygon that is not centred on
    // the origin. For a box the average is 0 and the mark sits at 0.1.
    for (auto& p : outline) midY += p.y / static_cast<float>(outline.size());
    ColourMark::Add(scene_, go, red, {0, midY + 0.1f}, 0.42f, 4);
    // Shown once the car of its colour is home.
    GameObject* fx = scene_.CreateObject("fx", go->transform());
    Look star;
    star.Add({{0, 0.55f},
              {0.12f, 0.2f},
              {0.5f, 0.2f},
              {0.2f, 0},
              {0.32f, -0.36f},
              {0, -0.14f},
              {-0.32f, -0.36f},
              {-0.2f, 0},
              {-0.5f, 0.2f},
              {-0.12f, 0.2f}},
             Color::Hex(0xFFD166));
    fx->transform()->SetLocalPosition({0, 0.9f, 0});
    Show(fx, star, 41);
    fx->SetActive(false);
    go->GetComponent<Obstacles>()->FX = fx;
  }

  // The collider is solid, not a trigger, and the body is static, so the spikes can be hit but
  // stay in place. No layer is chosen here; only the level data can set one.
  void Thorns(GameObject* go, const LevelObject& o) {
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Static);
    AddCollider(go, o.shape, false)->SetDensity(3);
    Obstacle(go, o);
    Show(go, ThornsLook(o.shape), 7, Outline(o.shape));
  }

  // The effect object: the skeleton that plays the obstacle's animations and
  // the wrapper the obstacle drives it through.
  GameObject* Effect(GameObject* go, const std::shared_ptr<const SkeletonData>& data, int order) {
    // Obstacle must have run on `go` first, because its Obstacles component is looked up and
    // written to below. The effect is a child, so it moves, turns and mirrors with the obstacle.
    GameObject* fx = scene_.CreateObject("fx", go->transform());
    auto* skeleton = fx->AddComponent<SkeletonAnimation>();
    skeleton->skeletonDataAsset = data;
    skeleton->sortingOrder = order;
    fx->AddComponent<SkeletalAnimationWorld>();
    go->GetComponent<Obstacles>()->FX = fx;
    return fx;
  }

  void Spring(GameObject* go, const LevelObject& o) {
    auto* ob = Obstacle(go, o);
    ob->isSortSpring = o.sort;
    go->SetLayer(Layers::Prop);
    GameObject* fx = Effect(go, config_.springSkeleton, 6);
    // The plate is a kinematic body that follows the animated plate bone,
    // so the animation itself lifts whatever rests on it.
    GameObject* plate = scene_.CreateObject("plate", go->transform());
    // The same layer, tag and friction that Ground uses, so whatever goes by those treats the
    // plate as ground.
    plate->SetLayer(Layers::Ground);
    plate->SetTag("brick");
    auto* body = plate->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    auto* shape = plate->AddComponent<BoxCollider2D>();
    shape->SetSize({1.4f, 0.12f});
    shape->SetFriction(0.9f);
    auto* follow = plate->AddComponent<BoneBody>();
    // The plate follows the skeleton of the effect object made above, so Effect has to come first.
    follow->skeleton = fx->GetComponent<SkeletonAnimation>();
    follow->boneName = "plate";
  }

  void Cannon(GameObject* go, const LevelObject& o) {
    go->SetLayer(Layers::Prop);
    auto* ob = Obstacle(go, o);
    Look look;
    look.Add(BoxPoints({0.42f, 0.7f}, {0, -0.05f}), Color::Hex(0x3D405B));
    look.Add(BoxPoints({0.54f, 0.12f}, {0, 0.3f}), Color::Hex(0x22223B));
    look.Add(CirclePoints({0, -0.35f}, 0.3f), Color::Hex(0x6D6875));
    Show(go, look, 9);
    // The ball hangs under the level root, not the cannon, so it does not inherit the cannon's
    // rotation or mirroring. Its starting point is therefore worked out in world space: for a
    // mirrored cannon TransformPoint flips the x of `ballOffset`.
    GameObject* ball = scene_.CreateObject("ball", root_->transform());
    ball->SetLayer(Layers::Pusher);
    Vec3 at = go->transform()->TransformPoint(Vec3{o.ballOffset, 0});
    ball->transform()->SetPosition(at);
    auto* rb = ball->AddComponent<Rigidbody2D>();
    // Without gravity the ball stays at the muzzle until something pushes it, and does not sag in
    // flight.
    rb->SetGravityScale(0);
    // It leaves the cannon at about a metre a step.
    rb->SetContinuous(true);
    auto* c = ball->AddComponent<CircleCollider2D>();
    c->SetRadius(o.ballRadius);
    // Heavy enough that the cannon's push sends it off at a lively speed.
    c->SetDensity(12.0f / (kPi * o.ballRadius * o.ballRadius));
    Look b;
    b.Add(CirclePoints({}, o.ballRadius), Color::Hex(0x1B1B1E));
    Show(ball, b, 10);
    auto* bullet = ball->AddComponent<Bullets>();
    // Gives the cannon's obstacle component its hold on the ball, which is not among its children.
    ob->bullet = bullet;
  }

  void Button(GameObject* go, const LevelObject& o) {
    go->SetLayer(Layers::Zone);
    LevelShape shape = o.hasShape ? o.shape : BoxShape(0.7f, 0.3f);
    AddCollider(go, shape, true);
    Obstacle(go, o);
    GameObject* fx = Effect(go, config_.buttonSkeleton, 6);
    // Lowers the effect by half the shape's height, to the bottom edge of the trigger: -0.15 for
    // the default box 0.3 high.
    fx->transform()->SetLocalPosition({0, -shape.size.y * 0.5f, 0});
  }

  void Pedestrian(GameObject* go, const LevelObject& o) {
    LevelShape shape = o.hasShape ? o.shape : BoxShape(0.36f, 0.9f);
    // Solid rather than a trigger, so a car or a falling object bumps into the pedestrian.
    AddCollider(go, shape, false);
    Obstacle(go, o);
    auto* ob = go->GetComponent<Obstacles>();
    GameObject* person = scene_.CreateObject("person", go->transform());
    // Half the default height of 0.9, which puts the figure's origin on the bottom edge of the
    // default box.
    person->transform()->SetLocalPosition({0, -0.45f, 0});
    auto* skeleton = person->AddComponent<SkeletonAnimation>();
    skeleton->skeletonDataAsset = config_.pedestrianSkeleton;
    skeleton->sortingOrder = 12;
    // Sits on the same object as the skeleton. The obstacle gets the animator through animPeople,
    // where the spring and the button get an effect object through FX.
    auto* animator = person->AddComponent<Animator>();
    animator->controller = config_.pedestrianAnimator;
    ob->animPeople = animator;
  }

  void Explosion(GameObject* go, const LevelObject& o) {
    go->SetLayer(Layers::Zone);
    AddCollider(go, o.shape, true);
    auto* area = go->AddComponent<AreaCar>();
    // The strip under every level catches what falls off the world; an area
    // named lava is a lake of it. The banner after a loss tells them apart.
    if (o.id.rfind("lava", 0) == 0)
      area->reason = ResetReason::Lava;
    else if (o.position.y < kWorldFloorY)
      area->reason = ResetReason::Fall;
    Look look;
    look.Add(Outline(o.shape), Color::Hex(0xFF6B1A, 0.9f));
    Show(go, look, 4);
  }

  void Enemy(GameObject* go, const LevelObject& o) {
    go->SetTag("car_enemy");
    Obstacle(go, o);
    Scene::BatchScope batch(scene_);
    // Builds a complete car under a temporary root, from which only the body and the explosion are
    // kept. CarBuilder must supply children with exactly these two names, since both lookups are
    // used without a null check.
    GameObject* car = CarBuilder::Build(scene_, go->transform(), "enemyCar", "Untagged",
                                        Color::Hex(0x6C757D), config_);
    // The enemy's body sits straight under its root: the root is the parent
    // the car logic looks at for the "car_enemy" tag.
    Transform* body = car->transform()->Find("body");
    Transform* fx = car->transform()->Find("explosion");
    body->SetParent(go->transform(), false);
    fx->SetParent(go->transform(), false);
    // Must come after both children have moved out, or they would be destroyed with the temporary
    // root.
    scene_.DestroyImmediate(car);
  }

  void NoDraw(GameObject* go, const LevelObject& o) {
    // The forced polygon gives the collider the very points that are drawn below, so for a circle
    // the rim and the blocked area agree.
    AddCollider(go, o.shape, false, true);
    Obstacle(go, o);
    // A red wash with a dashed rim, unlike the soft finish zones.
    Look look;
    auto outline = Outline(o.shape);
    look.Add(outline, Color::Hex(0xE63946, 0.18f));
    for (size_t i = 0; i < outline.size(); ++i) {
      // The modulo joins the last point back to the first, which closes the rim.
      Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
      Vec2 d = b - a;
      float len = d.Length();
      // Two equal neighbouring points would divide by zero below. Written as a negation, the test
      // also skips a length that is not a number.
      if (!(len > 0)) continue;
      // `n` is perpendicular to the edge and 0.03 long; laid off to both sides it makes each dash
      // 0.06 thick.
      Vec2 u = d / len, n{-u.y * 0.03f, u.x * 0.03f};
      // Counted in whole dashes: a float step stalls on a long enough edge.
      constexpr float kMaxDashes = 1024;
      // An edge of length 1 gives ceil(3.33) = 4 dashes: a step of 0.25, of which 0.15 is drawn
      // and 0.1 is gap. Since the step is derived from the count, the pattern fits each edge
      // evenly.
      const int dashes = static_cast<int>(std::clamp(std::ceil(len / 0.3f), 1.0f, kMaxDashes));
      const float step = len / static_cast<float>(dashes), dash = step * 0.6f;
      for (int k = 0; k < dashes; ++k) {
        const float t = step * static_cast<float>(k);
        Vec2 p0 = a + u * t, p1 = a + u * std::min(len, t + dash);
        look.Add({p0 - n, p1 - n, p1 + n, p0 + n}, Color::Hex(0xC1121F, 0.8f));
      }
    }
    Show(go, look, 2, outline)->isStatic = true;
  }

  Scene& scene_;
  const LevelData& level_;
  const GameConfig& config_;
  GameObject* root_ = nullptr;
  // Same order and indices as level_.objects.
  std::vector<GameObject*> objects_;
  // Holds only the objects that have an id; the button pass reads it.
  std::map<std::string, GameObject*> byId_;
};

}  // namespace

GameObject* LevelBuilder::Build(Scene& scene, Transform* parent, const LevelData& level,
                                const GameConfig& config) {
  return Builder(scene, level, config).Build(parent);
}

ObjectTemplate LevelBuilder::Template(const LevelData& level,
                                      std::shared_ptr<const GameConfig> config) {
  // The closure may run long after this call returns, so it takes its own copy of the level and a
  // share in the configuration. `config` must not be null, as it is dereferenced at each build.
  return ObjectTemplate::FromBuilder([level, config](Scene& scene, Transform* parent) {
    return Build(scene, parent, level, *config);
  });
}

}  // namespace inkway::game
