/*
 * Hands each direct child's object to the container's scene for destruction, working from a copied
 * list; a null container throws before anything is touched.
 */
#include "game/common/FunctionCommon.h"

#include "engine/scene/Scene.h"

namespace inkway::game {

void FunctionCommon<void>::DeleteAllChild(Transform* target) {
  if (!target) throw UsageError("FunctionCommon::DeleteAllChild: no container");
  std::vector<GameObject*> children;
  children.reserve(target->children().size());
  for (Transform* child : target->children()) children.push_back(child->gameObject());
  Scene* scene = target->scene();
  for (GameObject* go : children) scene->Destroy(go);
}

}  // namespace inkway::game
