/*
 * Holds a posed copy of shared skeleton data and turns local bone values into transforms in the
 * skeleton's own space. Bones and slots sit at the same indices as their data entries, so an index
 * found in the data also picks the live object. Writing to a bone's local values leaves its matrix
 * and world position stale until UpdateWorldTransform runs, which is why the constructor poses
 * first and derives afterwards.
 */
#include "engine/anim/Skeleton.h"

#include <cmath>

#include "engine/anim/AnimationError.h"

namespace inkway {

float Bone::worldRotation() const {
  return std::atan2(c, a) * kRad2Deg;
}

void Bone::SetToSetupPose() {
  x = data_->x;
  y = data_->y;
  rotation = data_->rotation;
  scaleX = data_->scaleX;
  scaleY = data_->scaleY;
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  if (!data_) throw AnimationError("a skeleton needs skeleton data");
  bones_.reserve(data_->bones.size());
  for (const BoneData& b : data_->bones) bones_.emplace_back(b, b.parent);
  slots_.resize(data_->slots.size());
  for (size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data_->slots[i];
  skin_ = data_->DefaultSkin();
  SetToSetupPose();
  UpdateWorldTransform();
}

Bone* Skeleton::FindBone(const std::string& name) {
  const int i = data_->FindBone(name);
  return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

const Bone* Skeleton::FindBone(const std::string& name) const {
  return const_cast<Skeleton*>(this)->FindBone(name);
}

void Skeleton::SetSkin(const std::string& name) {
  const Skin* s = data_->FindSkin(name.empty() ? "default" : name);
  if (!s) throw AnimationError("Skin not found: " + name + " (skeleton " + data_->name + ")");
  // Slots keep their attachment names; AttachmentOf resolves them against the new skin from its
  // next call on.
  skin_ = s;
}

void Skeleton::SetBonesToSetupPose() {
  for (Bone& b : bones_) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
  for (Slot& s : slots_) {
    s.color = s.data->color;
    s.attachment = s.data->attachment;
  }
}

void Skeleton::UpdateWorldTransform() {
  // Parents come before their children in the data, so one pass suffices.
  for (Bone& b : bones_) {
    const float r = b.rotation * kDeg2Rad;
    const float cs = std::cos(r), sn = std::sin(r);
    // The local matrix scales first, then turns. With rotation 90, scaleX 2 and scaleY 1, la and
    // ld are about 0, lb is -1 and lc is 2, so the local x axis maps to (0, 2).
    const float la = cs * b.scaleX, lb = -sn * b.scaleY, lc = sn * b.scaleX, ld = cs * b.scaleY;
    if (b.parent() < 0) {
      b.a = la, b.b = lb, b.c = lc, b.d = ld;
      b.worldX = b.x;
      b.worldY = b.y;
      continue;
    }
    const Bone& p = bones_[static_cast<size_t>(b.parent())];
    b.a = p.a * la + p.b * lc;
    b.b = p.a * lb + p.b * ld;
    b.c = p.c * la + p.d * lc;
    b.d = p.c * lb + p.d * ld;
    b.worldX = p.a * b.x + p.b * b.y + p.worldX;
    b.worldY = p.c * b.x + p.d * b.y + p.worldY;
  }
}

const PolygonAttachment* Skeleton::AttachmentOf(size_t slot) const {
  const Slot& s = slots_.at(slot);
  if (s.attachment.empty()) return nullptr;
  const int index = static_cast<int>(slot);
  if (skin_)
    if (const PolygonAttachment* a = skin_->Find(index, s.attachment)) return a;
  // When the current skin is already the default one, a second search would find nothing new. A
  // name in neither skin gives null.
  if (const Skin* def = data_->DefaultSkin(); def && def != skin_)
    return def->Find(index, s.attachment);
  return nullptr;
}

}  // namespace inkway
