#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace inkway {

class Rigidbody2D;

struct Bounds2D {
  Vec2 min{}, max{};
  Vec2 center() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
  Vec2 extents() const { return size() * 0.5f; }
  bool Contains(Vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
  }
};

// The affine map from a collider's own coordinates into its body's frame:
// the object's world transform (scale and mirroring included) followed by
// the inverse of the body's pose.
struct ShapeBake {
  Vec2 origin{}, ex{1, 0}, ey{0, 1};
  Vec2 Map(Vec2 p) const { return origin + ex * p.x + ey * p.y; }
  // Negative for a mirrored object: outlines must then be reversed.
  float Determinant() const { return Vec2::Cross(ex, ey); }
  // A circle keeps its shape; it takes the larger of the two axis scales.
  float RadiusScale() const { return std::max(ex.Length(), ey.Length()); }
  bool NearlyEquals(const ShapeBake& o) const;
};

// Base of the colliders. A collider's fixtures exist while it is enabled and
// its object active; they hang on the nearest Rigidbody2D at or above the
// object, or on the world's static body when there is none. Disabling a
// collider removes its fixtures (its contacts end); enabling builds them again.
class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool on);
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 o);
  float density() const { return density_; }
  void SetDensity(float d);
  float friction() const { return friction_; }
  void SetFriction(float f);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float b);
  // A covered collider lies within the other colliders of its body, so a
  // fixture of its own would add nothing but work: it builds none, and the
  // queries and contacts of its place go to the colliders around it. Its
  // mass is then the body's to count (Rigidbody2D::SetMassData).
  bool covered() const { return covered_; }
  void SetCovered(bool on);

  // The body the collider moves with; null for a collider on the static body.
  Rigidbody2D* attachedRigidbody() const;
  // World-space box around the fixtures; a zero box at the object when it has none.
  Bounds2D bounds() const;
  bool OverlapPoint(Vec2 worldPoint) const;
  // Box2D fixtures currently built (a concave polygon or a stroke has many).
  int shapeCount() const { return static_cast<int>(fixtures_.size()); }
  const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }

  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;
  void OnTransformChanged() override;

 protected:
  // Adds this collider's pieces, baked with bake(), through AddFixture.
  virtual void BuildShapes() = 0;
  // How many fixtures BuildShapes will make, roughly.
  virtual size_t EstimatedPieces() const { return 1; }
  b2Fixture* AddFixture(const b2Shape& shape);
  void DestroyFixture(b2Fixture* f);
  // Destroys the `count` fixtures made last, each in constant time.
  void DestroyNewestFixtures(size_t count);
  const ShapeBake& bake() const { return bake_; }
  // Fixtures are on a body of the current world (possibly none of them, for
  // a shape too small to build).
  bool built() const;
  // Box2D recomputes a dynamic body's mass over all its fixtures for every
  // fixture added or removed, and scans its list of moved proxies for every
  // proxy removed. Many pieces at once (a stroke) go on while the body is
  // briefly kinematic (no mass), and come off while it is also disabled (no
  // proxies), so each cost is paid once. Adding keeps the body's proxies, so
  // pieces enter the broad-phase in the same order whether they come one by
  // one or all at once, and the simulation is the same either way.
  class BulkEdit {
   public:
    BulkEdit(b2Body* b, size_t pieces, bool removing);
    ~BulkEdit();
    BulkEdit(const BulkEdit&) = delete;
    BulkEdit& operator=(const BulkEdit&) = delete;

   private:
    b2Body* body_;
    bool dynamic_;
    bool disabled_;
  };
  b2Body* body() const { return body_; }
  // Destroys every fixture and builds them again if the collider is live.
  void Rebuild();

 private:
  friend class Rigidbody2D;
  friend class PhysicsWorld;
  friend class DestructionListener;
  void DestroyFixtures();
  // The body and bake a rebuild would use now.
  b2Body* FindBody(Rigidbody2D*& rb, ShapeBake& bake) const;
  // The Box2D body went away under us (its Rigidbody2D or the world).
  void ForgetFixtures();
  void ApplyLayer();

  std::vector<b2Fixture*> fixtures_;
  b2Body* body_ = nullptr;
  uint64_t worldSerial_ = 0;
  Ref<Rigidbody2D> attached_;
  ShapeBake bake_;
  Vec2 offset_{};
  float density_ = 1.0f;
  float friction_ = 0.4f;
  float bounciness_ = 0.0f;
  bool isTrigger_ = false;
  bool covered_ = false;
};

}  // namespace inkway
