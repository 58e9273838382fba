/*
 * Keeps local poses as the source of truth and derives world poses lazily. Setters change local
 * values and call NotifyChanged, which marks the subtree stale and tells interested components;
 * the next world read makes UpdateWorld recompute from the nearest fresh ancestor down. World
 * setters first convert into the parent's space. Reparenting also maintains the scene's root list
 * and reports changes of activity to the scene.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace inkway {

namespace {
float SafeDiv(float a, float b) {
  // A parent flattened to zero scale has no inverse; 0 keeps infinities and NaN out of the local
  // values.
  return b == 0 ? 0 : a / b;
}
}  // namespace

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  NotifyChanged();
}

void Transform::SetLocalRotation(Quat q) {
  localRotation_ = q.Normalized();
  NotifyChanged();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  NotifyChanged();
}

void Transform::MarkWorldStale() {
  if (worldStale_) return;
  worldStale_ = true;
  for (Transform* c : children_) c->MarkWorldStale();
}

void Transform::UpdateWorld() const {
  if (!worldStale_) return;
  if (parent_) {
    // The parent is refreshed first, so a fresh transform never sits below a stale one.
    // MarkWorldStale needs this to stop early.
    parent_->UpdateWorld();
    // With an unrotated parent at x 10 and scale 2, local x 3 gives 10 + 2 * 3 = 16.
    worldPosition_ = parent_->worldPosition_ +
                     parent_->worldRotation_ * Vec3::Scale(parent_->worldScale_, localPosition_);
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    worldScale_ = Vec3::Scale(parent_->worldScale_, localScale_);
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  worldStale_ = false;
}

Vec3 Transform::position() const {
  UpdateWorld();
  return worldPosition_;
}

Quat Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}

Vec3 Transform::lossyScale() const {
  UpdateWorld();
  return worldScale_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  UpdateWorld();
  return worldPosition_ + worldRotation_ * Vec3::Scale(worldScale_, local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  // Undoes TransformPoint in reverse order, subtract, unrotate, divide: in the example of
  // UpdateWorld, 16 - 10 = 6 and 6 / 2 = 3.
  const Vec3 d = rotation().Inverse() * (world - position());
  const Vec3 s = lossyScale();
  return {SafeDiv(d.x, s.x), SafeDiv(d.y, s.y), SafeDiv(d.z, s.z)};
}

void Transform::SetPosition(Vec3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  NotifyChanged();
}

void Transform::SetRotation(Quat q) {
  localRotation_ = (parent_ ? parent_->rotation().Inverse() * q : q).Normalized();
  NotifyChanged();
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  localRotation_ = (parent_ ? parent_->rotation().Inverse() * q : q).Normalized();
  // One notification after both values are set, so listeners never see a half-moved pose.
  NotifyChanged();
}

void Transform::SetWorldPoseSilently(Vec3 p, Quat q) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  localRotation_ = (parent_ ? parent_->rotation().Inverse() * q : q).Normalized();
  MarkWorldStale();
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  // Starts at this transform, so it counts as its own child and SetParent refuses to parent it to
  // itself.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

// Leaves the transform in neither a child list nor the root list; the caller must add it to one or
// destroy the object.
void Transform::DetachFromParent() {
  Scene* s = gameObject()->scene();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
  } else {
    auto& roots = s->rootsOrder_;
    roots.erase(std::remove(roots.begin(), roots.end(), gameObject()), roots.end());
  }
  MarkWorldStale();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  GameObject* go = gameObject();
  // Activity and world pose are read before detaching, as both depend on the old parent.
  const bool wasActive = go->activeInHierarchy();
  const Vec3 wp = position();
  const Quat wr = rotation();
  const Vec3 ws = lossyScale();
  DetachFromParent();
  parent_ = newParent;
  if (newParent)
    newParent->children_.push_back(this);
  else
    go->scene()->rootsOrder_.push_back(go);
  if (worldPositionStays) {
    if (newParent) {
      const Vec3 ps = newParent->lossyScale();
      // World scale 6 under a parent of scale 2 gives local scale 3.
      localScale_ = {SafeDiv(ws.x, ps.x), SafeDiv(ws.y, ps.y), SafeDiv(ws.z, ps.z)};
    } else {
      localScale_ = ws;
    }
    localPosition_ = newParent ? newParent->InverseTransformPoint(wp) : wp;
    localRotation_ = (newParent ? newParent->rotation().Inverse() * wr : wr).Normalized();
  }
  NotifyChanged();
  // Moving between active and inactive parents switches the subtree on or off, after the new pose
  // is in place.
  if (wasActive != go->activeInHierarchy()) go->scene()->HierarchyActiveChanged(go, wasActive);
}

// For "a/b" the first pass matches "a" and leaves "b". The first matching sibling is taken without
// backtracking, and an empty name returns this transform.
Transform* Transform::Find(std::string_view name) const {
  const Transform* cur = this;
  while (!name.empty()) {
    const size_t slash = name.find('/');
    const std::string_view part = name.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (!c->gameObject()->IsDestroying() && c->gameObject()->name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    name.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  // Clamped after removal, so the index refers to the list without this child: moving A to 2 in A,
  // B, C gives B, C, A.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

void Transform::NotifyChanged() {
  // The whole subtree is stale before the first listener runs, so a world pose read there is
  // already the new one.
  MarkWorldStale();
  GameObject* go = gameObject();
  if (!go) return;
  for (auto& c : go->components_)
    if (c->wantsTransformEvents_ && !c->IsDestroying()) c->OnTransformChanged();
  // The size is read again each time, as listeners may change the child list.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->NotifyChanged();
}

}  // namespace inkway
