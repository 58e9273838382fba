#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace inkway {

RectTransform* RectTransform::Of(const GameObject* go) {
  return go ? go->GetComponent<RectTransform>() : nullptr;
}

RectTransform* RectTransform::parentRect() const {
  const Transform* p = transform()->parent();
  return p ? Of(p->gameObject()) : nullptr;
}

Rect RectTransform::ParentRect() const {
  const RectTransform* p = parentRect();
  return p ? p->rect() : Rect{};
}

Vec2 RectTransform::AnchorReference() const {
  const Rect pr = ParentRect();
  const Vec2 a{Lerp(anchorMin_.x, anchorMax_.x, pivot_.x),
               Lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
  return {pr.x + a.x * pr.width, pr.y + a.y * pr.height};
}

Rect RectTransform::rect() const {
  const Rect pr = ParentRect();
  const Vec2 s{(anchorMax_.x - anchorMin_.x) * pr.width + sizeDelta_.x,
               (anchorMax_.y - anchorMin_.y) * pr.height + sizeDelta_.y};
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// Takes in whatever code did to the Transform since the last layout: a
// re-parent restarts from the present local position, a move shifts the
// anchored position by the same amount.
void RectTransform::Sync() const {
  const Transform* t = transform();
  const Vec3 local = t->localPosition();
  if (!synced_ || lastParent_ != t->parent()) {
    synced_ = true;
    lastParent_ = t->parent();
    anchoredPosition_ = local.xy() - AnchorReference();
  } else if (!(local == lastLocal_)) {
    anchoredPosition_ += local.xy() - lastLocal_.xy();
  }
  lastLocal_ = local;
}

void RectTransform::Apply() {
  Sync();
  Transform* t = transform();
  const Vec2 p = AnchorReference() + anchoredPosition_;
  const Vec3 local{p.x, p.y, t->localPosition().z};
  lastLocal_ = local;
  if (!(t->localPosition() == local)) t->SetLocalPosition(local);
}

void RectTransform::Relayout() {
  if (!gameObject()) return;
  Apply();
  for (Transform* ch : transform()->children())
    if (RectTransform* r = Of(ch->gameObject())) r->Relayout();
}

Vec2 RectTransform::anchoredPosition() const {
  Sync();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
  Sync();
  anchoredPosition_ = v;
  Relayout();
}

// Changing anchors or pivot keeps the anchored position as it was set; the
// element moves if its reference point moved.
void RectTransform::SetAnchorMin(Vec2 v) {
  Sync();
  anchorMin_ = v;
  Relayout();
}

void RectTransform::SetAnchorMax(Vec2 v) {
  Sync();
  anchorMax_ = v;
  Relayout();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  Sync();
  anchorMin_ = min;
  anchorMax_ = max;
  Relayout();
}

void RectTransform::SetPivot(Vec2 v) {
  Sync();
  pivot_ = v;
  Relayout();
}

void RectTransform::SetSizeDelta(Vec2 v) {
  Sync();
  sizeDelta_ = v;
  Relayout();
}

void RectTransform::SetSize(Vec2 s) {
  const Rect pr = ParentRect();
  SetSizeDelta({s.x - (anchorMax_.x - anchorMin_.x) * pr.width,
                s.y - (anchorMax_.y - anchorMin_.y) * pr.height});
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  Sync();
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {-(left + right), -(bottom + top)};
  // The pivot point sits between the insets: offset = lerp(left, -right, pivot).
  anchoredPosition_ = {Lerp(left, -right, pivot_.x), Lerp(bottom, -top, pivot_.y)};
  Relayout();
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
  const Rect r = rect();
  const Transform* t = transform();
  return {t->TransformPoint({r.x, r.y, 0}), t->TransformPoint({r.x, r.y + r.height, 0}),
          t->TransformPoint({r.x + r.width, r.y + r.height, 0}),
          t->TransformPoint({r.x + r.width, r.y, 0})};
}

Vec3 RectTransform::WorldCenter() const {
  const Vec2 c = rect().center();
  return transform()->TransformPoint({c.x, c.y, 0});
}

bool RectTransform::ContainsWorldPoint(Vec2 p) const {
  const Transform* t = transform();
  const Vec3 s = t->lossyScale();
  // A collapsed axis (scale 0) has no area to hit, and cannot be inverted.
  if (std::abs(s.x) < 1e-6f || std::abs(s.y) < 1e-6f) return false;
  const Vec3 local = t->InverseTransformPoint({p.x, p.y, t->position().z});
  return rect().Contains(local.xy());
}

}  // namespace inkway
