#include "engine/ui/Graphic.h"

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

}  // namespace inkway
