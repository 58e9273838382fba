/*
 * Supplies the defaults graphics share: a hit test on the element's rectangle and the common part
 * of the bake key.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/DrawKey.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace inkway {

RectTransform* Graphic::rectTransform() const {
  return RectTransform::Of(gameObject());
}

bool Graphic::Raycast(Vec2 canvasPoint) const {
  const RectTransform* rt = rectTransform();
  return rt && rt->ContainsWorldPoint(canvasPoint);
}

void Graphic::AddLook(DrawKey& key) const {
  const Transform* t = transform();
  key.Add(t->position()).Add(t->rotation()).Add(t->lossyScale()).Add(color).Add(tint_);
  const RectTransform* rt = rectTransform();
  // Hashing the flag keeps a missing rectangle distinct from a present one.
  key.Add(rt != nullptr);
  if (rt) key.Add(rt->rect());
}

}  // namespace inkway
