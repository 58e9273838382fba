#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace inkway {

// A bone's pose: local values relative to its parent, and the world
// transform (in the skeleton's own space) that UpdateWorldTransform derives.
class Bone {
 public:
  explicit Bone(const BoneData& data, int parent) : data_(&data), parent_(parent) {}
  const BoneData& data() const { return *data_; }
  int parent() const { return parent_; }

  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;

  // World transform: p' = (a b; c d) p + (worldX, worldY).
  float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
  Vec2 worldPosition() const { return {worldX, worldY}; }
  // Degrees counter-clockwise of the bone's x axis.
  float worldRotation() const;
  Vec2 LocalToWorld(Vec2 p) const {
    return {a * p.x + b * p.y + worldX, c * p.x + d * p.y + worldY};
  }

  void SetToSetupPose();

 private:
  const BoneData* data_;
  int parent_;
};

struct Slot {
  const SlotData* data = nullptr;
  Color color;
  std::string attachment;  // empty: nothing shown
};

// One posed instance of skeleton data. It keeps the data alive.
class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }
  std::vector<Bone>& bones() { return bones_; }
  const std::vector<Bone>& bones() const { return bones_; }
  std::vector<Slot>& slots() { return slots_; }
  const std::vector<Slot>& slots() const { return slots_; }
  Bone* FindBone(const std::string& name);
  const Bone* FindBone(const std::string& name) const;

  // By name; "" or "default" selects the default skin. An unknown name
  // throws AnimationError and keeps the current skin.
  void SetSkin(const std::string& name);
  const Skin* skin() const { return skin_; }

  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();
  void SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
  }
  void UpdateWorldTransform();

  // The attachment a slot shows now: its skin's, else the default skin's.
  const PolygonAttachment* AttachmentOf(size_t slot) const;

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  const Skin* skin_ = nullptr;
};

}  // namespace inkway
