#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace inkway {

// One pair of colliders that began touching during a step.
struct ContactEvent {
  Handle a, b;  // colliders
  bool trigger = false;
  int pointCount = 0;
  Vec2 points[2];
  Vec2 normal{};  // from a towards b
  Vec2 velocityA{}, velocityB{};
};

// Box2D's contact listener. It only counts touching fixture pairs per
// collider pair and records the begins; nothing is called back from inside
// the step. A pair whose last piece stopped touching outside a step (a
// rebuilt or re-typed body) keeps its entry until the next step ends, so a
// rebuild does not begin the same contact again.
class ContactBuffer : public b2ContactListener {
 public:
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  // Forgets pairs with no touching piece; called after each step.
  void EndStep();
  std::vector<ContactEvent> TakeEvents();
  size_t pending() const { return events_.size(); }
  size_t touchingPairs() const { return touching_.size(); }

 private:
  struct PairKey {
    uint64_t lo, hi;
    bool operator==(const PairKey&) const = default;
  };
  struct PairHash {
    size_t operator()(const PairKey& k) const {
      return std::hash<uint64_t>()(k.lo * 0x9E3779B97F4A7C15ull ^ k.hi);
    }
  };
  static PairKey Key(Handle a, Handle b) {
    return a.id < b.id ? PairKey{a.id, b.id} : PairKey{b.id, a.id};
  }
  std::unordered_map<PairKey, int, PairHash> touching_;
  std::vector<ContactEvent> events_;
};

}  // namespace inkway
