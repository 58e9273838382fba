/*
 * Blends colours between keys that SetKeys() sorts by time and never leaves empty, as Evaluate()
 * needs for its front() and back() reads.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

namespace inkway {

Gradient::Gradient(std::vector<Key> keys) {
  SetKeys(std::move(keys));
}

void Gradient::SetKeys(std::vector<Key> keys) {
  if (keys.empty()) keys = {{0, Color{}}};
  // Stable, so keys sharing a time keep their given order and form a sharp colour step.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Key& a, const Key& b) { return a.time < b.time; });
  keys_ = std::move(keys);
}

Color Gradient::Evaluate(float t) const {
  if (t <= keys_.front().time) return keys_.front().color;
  for (size_t i = 1; i < keys_.size(); ++i) {
    if (t <= keys_[i].time) {
      const Key& a = keys_[i - 1];
      const Key& b = keys_[i];
      const float span = b.time - a.time;
      // Between keys at 0 and 0.5, t = 0.125 blends a quarter of the way.
      return Color::Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
    }
  }
  return keys_.back().color;
}

bool Gradient::operator==(const Gradient& o) const {
  if (keys_.size() != o.keys_.size()) return false;
  for (size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i].time != o.keys_[i].time || !(keys_[i].color == o.keys_[i].color)) return false;
  return true;
}

}  // namespace inkway
