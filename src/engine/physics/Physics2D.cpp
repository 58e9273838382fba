/*
 * Holds the global 2D physics settings and answers circle overlap queries. The settings exist
 * independently of any world: IgnoreLayerCollision and SetGravity store the new value first and
 * then tell the current PhysicsWorld, if there is one. LoadSettings checks a whole JSON file in
 * locals, throws PhysicsSettingsError at the first fault, and commits at the end. OverlapCircleAll
 * hands an OverlapQuery to the world's bounding-box search, and that callback narrows the reported
 * fixtures down to distinct colliders that touch the circle.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerContactFilter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace inkway {

// Bit b of entry a says whether layers a and b collide. The table is built on first use, so even
// code running during static initialisation finds it filled.
std::array<uint32_t, 32>& Physics2D::Masks() {
  static std::array<uint32_t, 32> masks = [] {
    std::array<uint32_t, 32> m;
    m.fill(0xFFFFFFFFu);
    return m;
  }();
  return masks;
}

std::array<std::string, 32>& Physics2D::Names() {
  static std::array<std::string, 32> names;
  return names;
}

uint32_t Physics2D::GetLayerCollisionMask(int layer) {
  return Masks()[static_cast<size_t>(layer & 31)];
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
  return !LayersCollide(a, b);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  auto& m = Masks();
  if (ignore) {
    // Both halves are changed together to keep the matrix symmetric: ignoring 3 and 5 clears bit 5
    // of entry 3 and bit 3 of entry 5.
    m[static_cast<size_t>(a)] &= ~(1u << b);
    m[static_cast<size_t>(b)] &= ~(1u << a);
  } else {
    m[static_cast<size_t>(a)] |= 1u << b;
    m[static_cast<size_t>(b)] |= 1u << a;
  }
  // Comes after the masks have changed, so that refiltering sees the new values.
  if (auto* w = PhysicsWorld::Current()) w->RefilterLayers(a, b);
}

void Physics2D::SetGravity(Vec2 g) {
  gravity_ = g;
  if (auto* w = PhysicsWorld::Current()) w->SetGravity(g);
}

// The reference points into the live table, so a later load or reset changes the text it reads.
// Numbers outside 0 to 31 give an empty string.
const std::string& Physics2D::LayerToName(int layer) {
  static const std::string none;
  return layer >= 0 && layer < 32 ? Names()[static_cast<size_t>(layer)] : none;
}

int Physics2D::NameToLayer(const std::string& name) {
  // Unnamed layers hold empty strings, so an empty name must not match one of them. If two layers
  // share a name, the lowest number wins.
  for (size_t i = 0; i < 32; ++i)
    if (!name.empty() && Names()[i] == name) return static_cast<int>(i);
  return -1;
}

void Physics2D::ResetSettings() {
  Masks().fill(0xFFFFFFFFu);
  Names().fill({});
  queriesHitTriggers = true;
  gravity_ = {0.0f, -9.81f};
  if (auto* w = PhysicsWorld::Current()) {
    w->SetGravity(gravity_);
    for (int l = 0; l < 32; ++l) w->RefilterLayers(l, l);
  }
}

void Physics2D::LoadSettings(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw PhysicsSettingsError(path, "", "cannot be opened");
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    throw PhysicsSettingsError(path, "byte " + std::to_string(e.byte), "not valid JSON");
  } catch (const nlohmann::json::out_of_range& e) {
    throw PhysicsSettingsError(path, "/", std::string("not valid JSON (") + e.what() + ")");
  }
  if (!j.is_object()) throw PhysicsSettingsError(path, "", "expected an object");

  // Everything is read into locals first, so a bad file changes nothing.
  std::array<std::string, 32> names;
  if (j.contains("layers")) {
    const auto& layers = j["layers"];
    if (!layers.is_object())
      throw PhysicsSettingsError(path, "/layers", "expected an object of number to name");
    for (auto it = layers.begin(); it != layers.end(); ++it) {
      const std::string where = "/layers/" + it.key();
      int n = -1;
      try {
        size_t used = 0;
        n = std::stoi(it.key(), &used);
        // stoi stops at the first character it cannot use: "3x" yields 3 with one character used
        // out of two, and is refused here. A key without digits throws instead and leaves n at -1.
        if (used != it.key().size()) n = -1;
      } catch (const std::exception&) {
      }
      if (n < 0 || n > 31) throw PhysicsSettingsError(path, where, "layer number must be 0 to 31");
      if (!it.value().is_string()) throw PhysicsSettingsError(path, where, "expected a name");
      names[static_cast<size_t>(n)] = it.value().get<std::string>();
    }
  }
  // Names are looked up among those just read from this file, not the ones in force, so the layers
  // section has to be processed before the pairs.
  auto layerOf = [&](const nlohmann::json& v, const std::string& where) {
    if (v.is_number_integer()) {
      const int n = v.get<int>();
      if (n < 0 || n > 31) throw PhysicsSettingsError(path, where, "layer number must be 0 to 31");
      return n;
    }
    if (v.is_string()) {
      for (size_t i = 0; i < 32; ++i)
        if (!names[i].empty() && names[i] == v.get<std::string>()) return static_cast<int>(i);
      throw PhysicsSettingsError(path, where, "unknown layer \"" + v.get<std::string>() + "\"");
    }
    throw PhysicsSettingsError(path, where, "expected a layer number or name");
  };
  // A section missing from the file yields its default instead of keeping the current setting; the
  // same goes for names, trigger flag and gravity.
  std::array<uint32_t, 32> masks;
  masks.fill(0xFFFFFFFFu);
  if (j.contains("ignoreCollisions")) {
    const auto& ig = j["ignoreCollisions"];
    if (!ig.is_array())
      throw PhysicsSettingsError(path, "/ignoreCollisions", "expected a list of layer pairs");
    for (size_t i = 0; i < ig.size(); ++i) {
      const std::string where = "/ignoreCollisions/" + std::to_string(i);
      if (!ig[i].is_array() || ig[i].size() != 2)
        throw PhysicsSettingsError(path, where, "expected a pair of layers");
      const int a = layerOf(ig[i][0], where + "/0");
      const int b = layerOf(ig[i][1], where + "/1");
      masks[static_cast<size_t>(a)] &= ~(1u << b);
      masks[static_cast<size_t>(b)] &= ~(1u << a);
    }
  }
  bool hitTriggers = true;
  if (j.contains("queriesHitTriggers")) {
    if (!j["queriesHitTriggers"].is_boolean())
      throw PhysicsSettingsError(path, "/queriesHitTriggers", "expected true or false");
    hitTriggers = j["queriesHitTriggers"].get<bool>();
  }
  Vec2 g{0.0f, -9.81f};
  if (j.contains("gravity")) {
    const auto& gv = j["gravity"];
    if (!gv.is_array() || gv.size() != 2 || !gv[0].is_number() || !gv[1].is_number())
      throw PhysicsSettingsError(path, "/gravity", "expected [x, y]");
    g = {gv[0].get<float>(), gv[1].get<float>()};
    // A pull far past any planet's turns every step into overflow.
    constexpr float kMaxGravity = 1000;
    // Written as a negated "within range" so that a NaN, which fails every comparison, is refused
    // too.
    if (!(std::fabs(g.x) <= kMaxGravity && std::fabs(g.y) <= kMaxGravity))
      throw PhysicsSettingsError(path, "/gravity", "each part must be from -1000 to 1000");
  }

  // Nothing below rejects the file any more. The masks must be in place before the world
  // refilters.
  Names() = names;
  Masks() = masks;
  queriesHitTriggers = hitTriggers;
  SetGravity(g);
  if (auto* w = PhysicsWorld::Current())
    for (int l = 0; l < 32; ++l) w->RefilterLayers(l, l);
}

namespace {

// Collects colliders for one query. ReportFixture returns true on every path because false would
// end Box2D's search early; done_ remembers colliders already settled, whether hit or ruled out by
// layer.
class OverlapQuery : public b2QueryCallback {
 public:
  // A mask of -1 becomes 32 set bits and so admits every layer.
  OverlapQuery(Vec2 p, float r, int mask) : mask_(static_cast<uint32_t>(mask)) {
    circle_.m_p = {p.x, p.y};
    circle_.m_radius = r;
    identity_.SetIdentity();
  }
  bool ReportFixture(b2Fixture* f) override {
    // A piece's filter carries its object's layer: pieces of a layer the
    // query leaves out (a long stroke's, to a query for cars) go before any
    // lookup.
    if (!((mask_ >> LayerContactFilter::LayerOf(f)) & 1u)) return true;
    const Handle h{static_cast<uint64_t>(f->GetUserData().pointer)};
    if (!h || done_.count(h.id)) return true;
    if (f->IsSensor() && !Physics2D::queriesHitTriggers) return true;
    auto* c = static_cast<Collider2D*>(ObjectRegistry::Resolve(h));
    // The handle may no longer resolve, and a collider that is being destroyed or is disabled does
    // not count as a hit.
    if (!c || c->IsDestroying() || !c->isActiveAndEnabled()) return true;
    // The first layer test read the fixture's copy; this one asks the object itself, and a refusal
    // holds for all its other pieces.
    if (!((mask_ >> (c->gameObject()->layer() & 31)) & 1u)) {
      done_.insert(h.id);
      return true;
    }
    // QueryAABB reports each piece of a many-piece shape; test each exactly.
    const b2Shape* s = f->GetShape();
    // The search matches bounding boxes only, so a fixture can be reported without touching the
    // circle. A miss is not recorded in done_, since another piece of the same collider may still
    // touch.
    for (int i = 0; i < s->GetChildCount(); ++i)
      if (b2TestOverlap(&circle_, 0, s, i, identity_, f->GetBody()->GetTransform())) {
        done_.insert(h.id);
        hits.push_back(c);
        break;
      }
    return true;
  }
  std::vector<Collider2D*> hits;

 private:
  b2CircleShape circle_;
  b2Transform identity_;
  uint32_t mask_;
  std::unordered_set<uint64_t> done_;
};

}  // namespace

// The result lists each collider once, in the order the search reports them, and is empty when
// there is no current world.
std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 point, float radius, int layerMask) {
  PhysicsWorld* w = PhysicsWorld::Current();
  if (!w) return {};
  OverlapQuery q(point, std::max(radius, 0.0f), layerMask);
  b2AABB box;
  box.lowerBound = {point.x - radius, point.y - radius};
  box.upperBound = {point.x + radius, point.y + radius};
  w->native()->QueryAABB(&q, box);
  return q.hits;
}

// Gives the first collider reported, which need not be the nearest, and still runs the full search
// to find it.
Collider2D* Physics2D::OverlapCircle(Vec2 point, float radius, int layerMask) {
  auto all = OverlapCircleAll(point, radius, layerMask);
  return all.empty() ? nullptr : all.front();
}

}  // namespace inkway
