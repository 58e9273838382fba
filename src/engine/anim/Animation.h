#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace inkway {

class Skeleton;

// Keyframes of one bone property. Translate adds to the setup position,
// rotate adds degrees to the setup rotation, scale multiplies the setup scale.
struct BoneTimeline {
  enum class Property { Translate, Rotate, Scale };
  struct Key {
    float time = 0;
    Vec2 value;            // rotate uses x only
    bool stepped = false;  // hold this value until the next key
  };
  int bone = 0;
  Property property = Property::Translate;
  std::vector<Key> keys;  // ascending time
};

struct SlotColorTimeline {
  struct Key {
    float time = 0;
    Color color;
    bool stepped = false;
  };
  int slot = 0;
  std::vector<Key> keys;
};

// Which attachment a slot shows: an empty name hides the slot.
struct SlotAttachmentTimeline {
  struct Key {
    float time = 0;
    std::string attachment;
  };
  int slot = 0;
  std::vector<Key> keys;
};

struct EventKey {
  float time = 0;
  int event = 0;  // index into the skeleton data's events
  std::optional<int> intValue;
  std::optional<float> floatValue;
  std::optional<std::string> stringValue;
};

class Animation {
 public:
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<SlotColorTimeline> colors;
  std::vector<SlotAttachmentTimeline> attachments;
  std::vector<EventKey> events;  // ascending time

  // Poses `skeleton` at `time` (seconds into the animation) over whatever
  // pose it has; properties this animation does not key are left alone.
  void Apply(Skeleton& skeleton, float time) const;
};

}  // namespace inkway
