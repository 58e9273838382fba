// The world pose is cached per transform; every way of changing a pose must
// reach the cached poses of everything below it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"

namespace inkway {
namespace {

// The world pose walked up the chain from the local values, uncached.
Quat WalkedRotation(const Transform* t) {
  // The parent's rotation stands on the left, so it applies after the local one. Above the root
  // the null parent yields the identity, which ends the recursion.
  return t ? WalkedRotation(t->parent()) * t->localRotation() : Quat{};
}
// Scales multiply axis by axis up the chain and take no account of rotations between levels, so
// this model never produces shear. A null transform counts as unit scale.
Vec3 WalkedScale(const Transform* t) {
  return t ? Vec3::Scale(WalkedScale(t->parent()), t->localScale()) : Vec3{1, 1, 1};
}
// Applies the world scale of t to the point, then its world rotation, then adds its world
// position, found by walking its local position through the parent. With root at (3, 0, 0), mid at
// (0, 2, 0) and leaf at (1, 0, 0), unrotated and unscaled, the leaf walks to (4, 2, 0).
Vec3 Walked(const Transform* t, Vec3 local) {
  if (!t) return local;
  return Walked(t->parent(), t->localPosition()) +
         WalkedRotation(t) * Vec3::Scale(WalkedScale(t), local);
}

void ExpectNear(Vec3 a, Vec3 b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST(TransformWorldCache, EveryChangeAboveAnObjectMovesItsCachedPose) {
  Engine engine;
  Scene& s = engine.scene();
  Transform* root = s.CreateObject("root")->transform();
  Transform* mid = s.CreateObject("mid", root)->transform();
  Transform* leaf = s.CreateObject("leaf", mid)->transform();
  Transform* other = s.CreateObject("other")->transform();
  leaf->SetLocalPosition({1, 0, 0});
  mid->SetLocalPosition({0, 2, 0});
  other->SetLocalPosition({-5, 5, 0});
  other->SetLocalEulerAngles({0, 0, 45});

  // Each change runs on the hierarchy the earlier ones left, so the order matters: leaf goes back
  // under mid before mid is detached and hung under other, which lets the later moves reach leaf
  // through two levels.
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"root moved",
       [&] {
         root->SetLocalPosition({3, 0, 0});
       }},
      {"root rotated",
       [&] {
         root->SetLocalEulerAngles({0, 0, 90});
       }},
      {"mid scaled",
       [&] {
         mid->SetLocalScale({-2, 1, 1});
       }},
      {"mid placed in world",
       [&] {
         mid->SetPosition({7, 7, 0});
       }},
      {"mid posed silently",
       [&] {
         mid->SetWorldPoseSilently({1, -1, 0}, Quat::Euler({0, 0, 30}));
       }},
      {"leaf re-parented, world kept", [&] { leaf->SetParent(other); }},
      {"leaf re-parented, local kept", [&] { leaf->SetParent(mid, false); }},
      {"mid detached", [&] { mid->SetParent(nullptr); }},
      {"mid under other", [&] { mid->SetParent(other, false); }},
      {"other moved",
       [&] {
         other->SetLocalPosition({0, -3, 0});
       }},
      {"leaf moved",
       [&] {
         leaf->SetLocalPosition({0, 4, 0});
       }},
  };
  for (const auto& [what, change] : changes) {
    // Reading first fills the caches that the change must then invalidate.
    (void)leaf->position();
    (void)leaf->TransformPoint({1, 1, 0});
    change();
    // The expected side is rebuilt from local values after the change, so a stale cached pose
    // shows up as a difference.
    ExpectNear(leaf->position(), Walked(leaf->parent(), leaf->localPosition()), what);
    ExpectNear(leaf->TransformPoint({1, 1, 0}), Walked(leaf, {1, 1, 0}), what);
  }
}

}  // namespace
}  // namespace inkway
