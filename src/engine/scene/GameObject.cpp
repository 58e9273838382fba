/*
 * Builds a scene object around its transform and reports changes of activity, layer and components
 * to the scene. An object counts as active only if it and each of its ancestors are switched on.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Scene.h"

namespace inkway {

GameObject::GameObject(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  // The transform is attached by hand here, so OnComponentAdded is not called for it.
  t->gameObject_ = this;
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Components go in reverse order so the transform, added first, goes last.
  while (!components_.empty()) components_.pop_back();
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (!t->gameObject()->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  // Read before the flag changes. Under an inactive parent the answer is false both times, so the
  // scene is not told.
  const bool was = activeInHierarchy();
  activeSelf_ = on;
  if (was != activeInHierarchy()) scene_->HierarchyActiveChanged(this, was);
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) throw std::out_of_range("layer must be 0..31");
  if (layer_ == layer) return;
  layer_ = layer;
  if (scene_->onLayerChanged) scene_->onLayerChanged(*this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  scene_->OnComponentAdded(raw);
}

}  // namespace inkway
