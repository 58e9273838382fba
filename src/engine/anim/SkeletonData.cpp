/*
 * Looks up the parts of a skeleton by name with linear scans, returning -1 or null when nothing
 * matches.
 */
#include "engine/anim/SkeletonData.h"

namespace inkway {

namespace {
template <class V>
int IndexByName(const V& items, const std::string& name) {
  // If names repeat, the first entry in the list wins.
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].name == name) return static_cast<int>(i);
  return -1;
}
}  // namespace

const PolygonAttachment* Skin::Find(int slot, const std::string& attachment) const {
  auto it = attachments.find({slot, attachment});
  return it == attachments.end() ? nullptr : &it->second;
}

int SkeletonData::FindBone(const std::string& bone) const {
  return IndexByName(bones, bone);
}
int SkeletonData::FindSlot(const std::string& slot) const {
  return IndexByName(slots, slot);
}
int SkeletonData::FindEvent(const std::string& event) const {
  return IndexByName(events, event);
}

const Skin* SkeletonData::FindSkin(const std::string& skin) const {
  const int i = IndexByName(skins, skin);
  // The pointer refers to an element of the vector, so adding skins later can invalidate it.
  // Skeletons hold such pointers, which relies on the data staying unchanged once shared.
  return i < 0 ? nullptr : &skins[static_cast<size_t>(i)];
}

const Animation* SkeletonData::FindAnimation(const std::string& animation) const {
  const int i = IndexByName(animations, animation);
  return i < 0 ? nullptr : &animations[static_cast<size_t>(i)];
}

}  // namespace inkway
