#pragma once
#include <memory>
#include <string>
#include <vector>

namespace inkway {

class Transform;

// Keyframed values over an object and its children: local position, angle
// about z, scale, a sprite's alpha, or whether a child is shown. Values
// blend linearly between keys and hold outside them.
class AnimationClip {
 public:
  enum class Property { X, Y, Rotation, ScaleX, ScaleY, Alpha, Active };
  struct Key {
    float time;
    float value;
  };
  struct Track {
    std::string path;  // child path under the animated object ("" for itself, "a/b" walks down)
    Property property;
    std::vector<Key> keys;  // sorted by time
    float Evaluate(float t) const;
  };

  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  std::vector<Track> tracks;

  // Applies the clip at `time` seconds (wrapped when looping, held at the
  // end otherwise). Missing children are skipped.
  void Sample(Transform& root, float time) const;

  // Parses "x", "y", "rotation", "scaleX", "scaleY", "alpha", "active".
  static bool ParseProperty(const std::string& s, Property& out);
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace inkway
