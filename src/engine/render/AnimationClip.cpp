/*
 * Turns a clip time into changes on a tree of transforms. Sample first brings the time into the
 * clip's range, then finds each track's target by path, asks Evaluate for the value and writes it
 * to one property. Tracks apply in list order, so the later of two on the same property wins.
 */
#include "engine/render/AnimationClip.h"

#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace inkway {

float AnimationClip::Track::Evaluate(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].time) {
      const Key& a = keys[i - 1];
      const Key& b = keys[i];
      const float span = b.time - a.time;
      // Keys (0, 10) and (2, 20) at t = 0.5 give a quarter of the way, 12.5. Two keys at the same
      // time make a step: the first one's value holds at that time, the second one's just after
      // it.
      return span > 0 ? Lerp(a.value, b.value, (t - a.time) / span) : b.value;
    }
  return keys.back().value;
}

void AnimationClip::Sample(Transform& root, float time) const {
  float t = time;
  // With length 2, time 5 wraps to 1 and time 2 to 0. A looping clip of no length takes the other
  // branch, since fmod by zero gives NaN.
  if (loop && length > 0)
    t = std::fmod(std::max(0.0f, time), length);
  else
    t = Clamp(time, 0, length);
  for (const Track& tr : tracks) {
    Transform* target = tr.path.empty() ? &root : root.Find(tr.path);
    if (!target) continue;
    const float v = tr.Evaluate(t);
    switch (tr.property) {
      case Property::X: {
        // The vector is read and written back whole so the other axes keep their values.
        Vec3 p = target->localPosition();
        p.x = v;
        target->SetLocalPosition(p);
        break;
      }
      case Property::Y: {
        Vec3 p = target->localPosition();
        p.y = v;
        target->SetLocalPosition(p);
        break;
      }
      case Property::Rotation:
        target->SetLocalRotation(Quat::AngleZ(v));
        break;
      case Property::ScaleX: {
        Vec3 s = target->localScale();
        s.x = v;
        target->SetLocalScale(s);
        break;
      }
      case Property::ScaleY: {
        Vec3 s = target->localScale();
        s.y = v;
        target->SetLocalScale(s);
        break;
      }
      case Property::Alpha:
        if (auto* sr = target->gameObject()->GetComponent<SpriteRenderer>()) sr->color.a = v;
        break;
      case Property::Active:
        // The animated object itself stays as it is: hiding it would stop its animator.
        if (target != &root) target->gameObject()->SetActive(v >= 0.5f);
        break;
    }
  }
}

bool AnimationClip::ParseProperty(const std::string& s, Property& out) {
  static const std::pair<const char*, Property> names[] = {
      {"x", Property::X},           {"y", Property::Y},           {"rotation", Property::Rotation},
      {"scaleX", Property::ScaleX}, {"scaleY", Property::ScaleY}, {"alpha", Property::Alpha},
      {"active", Property::Active}};
  // Names match by exact case, and out is left untouched when none does.
  for (const auto& [n, p] : names)
    if (s == n) {
      out = p;
      return true;
    }
  return false;
}

}  // namespace inkway
