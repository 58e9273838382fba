#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Math.h"

namespace inkway {

struct BoneData {
  std::string name;
  int parent = -1;  // index of a bone earlier in the list, or -1 for a root
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // rotation in degrees
};

// A slot holds one attachment of its bone at a time; slots draw in list order.
struct SlotData {
  std::string name;
  int bone = 0;
  Color color;
  std::string attachment;  // shown in the setup pose; empty for none
};

// A filled polygon in its bone's coordinates.
struct PolygonAttachment {
  std::string name;
  std::vector<Vec2> vertices;
  Color color;
};

// Attachments by slot and name. The skeleton looks in its skin first, then
// in the data's "default" skin.
struct Skin {
  std::string name;
  std::map<std::pair<int, std::string>, PolygonAttachment> attachments;
  const PolygonAttachment* Find(int slot, const std::string& name) const;
};

struct EventData {
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

// Bones, slots, skins, events and named animations of one skeleton. Shared
// read-only by every skeleton made from it.
class SkeletonData {
 public:
  std::string name;
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<Skin> skins;
  std::vector<EventData> events;
  std::vector<Animation> animations;

  int FindBone(const std::string& bone) const;
  int FindSlot(const std::string& slot) const;
  const Skin* FindSkin(const std::string& skin) const;
  const Skin* DefaultSkin() const { return FindSkin("default"); }
  int FindEvent(const std::string& event) const;
  const Animation* FindAnimation(const std::string& animation) const;
};

}  // namespace inkway
