/*
 * Samples keyframe timelines at one moment and writes the results into a skeleton's bones and
 * slots. Each timeline is searched for the key in force and the one after it, and numeric values
 * are blended between the two. A timeline whose first key is still ahead writes nothing. Bone
 * values are built from the setup pose, not from the bone's current pose, so a second animation
 * keying the same property replaces the first one's result instead of adding to it.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/anim/Skeleton.h"

namespace inkway {

namespace {

// The last key at or before `time`, or null before the first key.
template <class K>
const K* KeyAt(const std::vector<K>& keys, float time, const K** next) {
  // Finds the first key strictly later than `time`, which needs ascending keys. With keys at 0, 1
  // and 1, time 1 picks the last of them.
  auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                [](float t, const K& k) { return t < k.time; });
  *next = after == keys.end() ? nullptr : &*after;
  return after == keys.begin() ? nullptr : &*(after - 1);
}

template <class K>
float Fraction(const K& a, const K* b, float time) {
  // Zero means hold `a`: there is no later key, the key is stepped, or the gap is empty and would
  // divide by zero. Keys at 1 and 3 give 0.25 at time 1.5.
  if (!b || a.stepped || b->time <= a.time) return 0;
  return (time - a.time) / (b->time - a.time);
}

Vec2 Sample(const BoneTimeline& tl, float time, bool* found) {
  const BoneTimeline::Key* next;
  const BoneTimeline::Key* key = KeyAt(tl.keys, time, &next);
  *found = key != nullptr;
  if (!key) return {};
  const float f = Fraction(*key, next, time);
  // `next` may be null, but then the fraction is 0 and it is not read.
  return f > 0 ? key->value + (next->value - key->value) * f : key->value;
}

}  // namespace

void Animation::Apply(Skeleton& skeleton, float time) const {
  for (const BoneTimeline& tl : bones) {
    bool found;
    const Vec2 v = Sample(tl, time, &found);
    if (!found) continue;
    Bone& bone = skeleton.bones()[static_cast<size_t>(tl.bone)];
    const BoneData& setup = bone.data();
    switch (tl.property) {
      case BoneTimeline::Property::Translate:
        bone.x = setup.x + v.x;
        bone.y = setup.y + v.y;
        break;
      case BoneTimeline::Property::Rotate:
        bone.rotation = setup.rotation + v.x;
        break;
      case BoneTimeline::Property::Scale:
        bone.scaleX = setup.scaleX * v.x;
        bone.scaleY = setup.scaleY * v.y;
        break;
    }
  }
  for (const SlotColorTimeline& tl : colors) {
    const SlotColorTimeline::Key* next;
    const SlotColorTimeline::Key* key = KeyAt(tl.keys, time, &next);
    if (!key) continue;
    const float f = Fraction(*key, next, time);
    skeleton.slots()[static_cast<size_t>(tl.slot)].color =
        f > 0 ? Color::Lerp(key->color, next->color, f) : key->color;
  }
  for (const SlotAttachmentTimeline& tl : attachments) {
    const SlotAttachmentTimeline::Key* next;
    const SlotAttachmentTimeline::Key* key = KeyAt(tl.keys, time, &next);
    // Names cannot be blended, so the slot switches outright when a key is reached.
    if (key) skeleton.slots()[static_cast<size_t>(tl.slot)].attachment = key->attachment;
  }
}

}  // namespace inkway
