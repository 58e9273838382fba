/*
 * Reaches the transform and the scene through the owning object, giving null while there is none,
 * and passes changes of the enabled flag on to the scene.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace inkway {

Component::~Component() = default;

Transform* Component::transform() const {
  return gameObject_ ? gameObject_->transform() : nullptr;
}

Scene* Component::scene() const {
  return gameObject_ ? gameObject_->scene() : nullptr;
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && !IsDestroying() && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // A component that has no scene yet just keeps the new flag.
  Scene* s = scene();
  if (!s) return;
  if (on)
    s->EnableComponent(this);
  else
    s->DisableComponent(this);
}

}  // namespace inkway
