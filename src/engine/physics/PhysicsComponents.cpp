/*
 * Builds physics components from the JSON fields of an object template. RegisterPhysicsComponents
 * gives ComponentFactory one builder per component type; a builder adds its component to the
 * object and feeds it through its setters. The small readers above share one convention: an absent
 * field yields a default, while a field of the wrong kind ends in Bad, which throws with the
 * field's name in front. Every collider builder sets its shape first and then calls ColliderFields
 * for what colliders have in common.
 */
#include "engine/physics/PhysicsComponents.h"

#include <stdexcept>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/scene/Template.h"

namespace inkway {

namespace {

using nlohmann::json;

// Marked noreturn so that BodyType can end in a call to it without returning a value.
[[noreturn]] void Bad(const std::string& field, const std::string& what) {
  throw std::runtime_error(field + ": " + what);
}

// A field that is present but null is not absent: it fails the number test and throws. Whole
// numbers pass the test and are converted to float.
float Num(const json& j, const char* field, float def) {
  auto it = j.find(field);
  if (it == j.end()) return def;
  if (!it->is_number()) Bad(field, "expected a number");
  return it->get<float>();
}

bool Flag(const json& j, const char* field, bool def) {
  auto it = j.find(field);
  if (it == j.end()) return def;
  if (!it->is_boolean()) Bad(field, "expected true or false");
  return it->get<bool>();
}

// The size is tested before the elements, so v[0] and v[1] exist by the time they are looked at. A
// third coordinate is refused, not dropped.
Vec2 Point(const json& v, const std::string& field) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    Bad(field, "expected [x, y]");
  return {v[0].get<float>(), v[1].get<float>()};
}

Vec2 Pt(const json& j, const char* field, Vec2 def) {
  auto it = j.find(field);
  return it == j.end() ? def : Point(*it, field);
}

// The index becomes part of the field name, so a bad third entry of "points" is reported as
// "points/2". An empty list is accepted here and left for the caller to judge.
std::vector<Vec2> Points(const json& v, const std::string& field) {
  if (!v.is_array()) Bad(field, "expected a list of [x, y]");
  std::vector<Vec2> out;
  for (size_t i = 0; i < v.size(); ++i) out.push_back(Point(v[i], field + "/" + std::to_string(i)));
  return out;
}

// Density, friction and bounciness fall back on what the collider already holds, so their defaults
// stay with the collider; only the trigger flag, offset and enabled state have defaults of their
// own here.
void ColliderFields(Collider2D& c, const json& j) {
  c.SetIsTrigger(Flag(j, "isTrigger", false));
  c.SetOffset(Pt(j, "offset", {}));
  c.SetDensity(Num(j, "density", c.density()));
  c.SetFriction(Num(j, "friction", c.friction()));
  c.SetBounciness(Num(j, "bounciness", c.bounciness()));
  c.SetEnabled(Flag(j, "enabled", true));
}

// Names are matched exactly, case included, so "dynamic" is refused. An absent field means
// Dynamic.
RigidbodyType2D BodyType(const json& j) {
  auto it = j.find("bodyType");
  if (it == j.end()) return RigidbodyType2D::Dynamic;
  const std::string s = it->is_string() ? it->get<std::string>() : "";
  if (s == "Dynamic") return RigidbodyType2D::Dynamic;
  if (s == "Kinematic") return RigidbodyType2D::Kinematic;
  if (s == "Static") return RigidbodyType2D::Static;
  Bad("bodyType", "expected \"Dynamic\", \"Kinematic\" or \"Static\"");
}

}  // namespace

void RegisterPhysicsComponents() {
  ComponentFactory::Register("Rigidbody2D", [](GameObject& go, const json& j) {
    // Read before the component is added, so an unknown body type throws while the object is still
    // untouched.
    const RigidbodyType2D type = BodyType(j);
    auto* rb = go.AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    rb->SetGravityScale(Num(j, "gravityScale", 1.0f));
    rb->SetFreezeRotation(Flag(j, "freezeRotation", false));
    rb->SetSimulated(Flag(j, "simulated", true));
    rb->SetDrag(Num(j, "drag", rb->drag()));
    rb->SetAngularDrag(Num(j, "angularDrag", rb->angularDrag()));
  });
  ComponentFactory::Register("BoxCollider2D", [](GameObject& go, const json& j) {
    auto* c = go.AddComponent<BoxCollider2D>();
    c->SetSize(Pt(j, "size", c->size()));
    ColliderFields(*c, j);
  });
  ComponentFactory::Register("CircleCollider2D", [](GameObject& go, const json& j) {
    auto* c = go.AddComponent<CircleCollider2D>();
    c->SetRadius(Num(j, "radius", c->radius()));
    ColliderFields(*c, j);
  });
  ComponentFactory::Register("EdgeCollider2D", [](GameObject& go, const json& j) {
    // The points are checked before the collider is added. A list that is given must hold at least
    // two, so an empty pts further down can only mean the field was absent, and the collider then
    // keeps the points it starts with.
    std::vector<Vec2> pts;
    if (auto it = j.find("points"); it != j.end()) {
      pts = Points(*it, "points");
      if (pts.size() < 2) Bad("points", "an edge needs at least two points");
    }
    auto* c = go.AddComponent<EdgeCollider2D>();
    if (!pts.empty()) c->SetPoints(pts);
    c->SetEdgeRadius(Num(j, "edgeRadius", 0.0f));
    ColliderFields(*c, j);
  });
  ComponentFactory::Register("PolygonCollider2D", [](GameObject& go, const json& j) {
    // Both fields may be given: "points" becomes path 0 and the entries of "paths" follow it, so
    // "points" with two paths makes paths 0, 1 and 2.
    std::vector<std::vector<Vec2>> paths;
    if (auto it = j.find("points"); it != j.end()) paths.push_back(Points(*it, "points"));
    if (auto it = j.find("paths"); it != j.end()) {
      if (!it->is_array()) Bad("paths", "expected a list of outlines");
      for (size_t i = 0; i < it->size(); ++i)
        paths.push_back(Points((*it)[i], "paths/" + std::to_string(i)));
    }
    auto* c = go.AddComponent<PolygonCollider2D>();
    // Without an outline of its own it takes the sprite's when it wakes.
    for (size_t i = 0; i < paths.size(); ++i) c->SetPath(static_cast<int>(i), paths[i]);
    ColliderFields(*c, j);
  });
  ComponentFactory::Register("WheelJoint2D", [](GameObject& go, const json& j) {
    auto* w = go.AddComponent<WheelJoint2D>();
    if (auto it = j.find("connectedBody"); it != j.end()) {
      if (!it->is_string()) Bad("connectedBody", "expected the path of an object");
      w->SetConnectedBodyPath(it->get<std::string>());
    }
    w->SetAnchor(Pt(j, "anchor", {}));
    // Unlike the anchor, this one is set only when the field is there, so a missing field is not
    // taken for an explicit [0, 0].
    if (j.contains("connectedAnchor")) w->SetConnectedAnchor(Pt(j, "connectedAnchor", {}));
    if (auto it = j.find("suspension"); it != j.end()) {
      if (!it->is_object()) Bad("suspension", "expected an object");
      // Starts from the struct's own defaults, so a suspension that gives only "frequency" keeps
      // the default damping ratio and angle. The motor below works the same way.
      JointSuspension2D s;
      s.dampingRatio = Num(*it, "dampingRatio", s.dampingRatio);
      s.frequency = Num(*it, "frequency", s.frequency);
      s.angle = Num(*it, "angle", s.angle);
      w->SetSuspension(s);
    }
    if (auto it = j.find("motor"); it != j.end()) {
      if (!it->is_object()) Bad("motor", "expected an object");
      JointMotor2D m;
      m.motorSpeed = Num(*it, "motorSpeed", m.motorSpeed);
      m.maxMotorTorque = Num(*it, "maxMotorTorque", m.maxMotorTorque);
      w->SetMotor(m);
    }
    // Comes after SetMotor, so a missing field keeps whatever the joint reports once its motor has
    // been set.
    w->SetUseMotor(Flag(j, "useMotor", w->useMotor()));
    w->SetEnableCollision(Flag(j, "enableCollision", false));
  });
}

}  // namespace inkway
