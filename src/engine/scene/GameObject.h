/*
 * Holds the components of one scene object and finds them by type on the object itself, below it
 * or above it. AddComponent builds a component and passes it to AttachComponent, which stores it
 * and tells the scene. The searches leave out components already marked for destruction and walk
 * the tree through the transforms. The object owns its components, so the pointers handed out are
 * borrowed and die with them.
 */
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace inkway {

class Scene;

class GameObject : public Object {
 public:
  GameObject(Scene* scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int layer);  // 0..31; tells the physics so filters follow
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool on);
  bool keepAcrossLoads() const { return keepAcrossLoads_; }
  void SetKeepAcrossLoads(bool on) { keepAcrossLoads_ = on; }

  Transform* transform() { return transform_; }
  const Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before the move, which leaves c empty. The scene has already been told of the
    // component when the caller gets this pointer.
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }

  // The first match in stored order wins, or null if there is none. dynamic_cast lets T be a base
  // class or an interface that the component also derives from.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->IsDestroying())
        if (auto* p = dynamic_cast<T*>(c.get())) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->IsDestroying())
        if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
    return out;
  }
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    // An inactive object ends the search of its whole branch, since its descendants are inactive
    // too.
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* p = GetComponent<T>()) return p;
    for (Transform* ch : transform_->children())
      if (auto* p = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // This object first, then each ancestor.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
      const GameObject* go = t->gameObject();
      // Moves on instead of stopping, because an ancestor can be active while this object is
      // switched off.
      if (!includeInactive && !go->activeInHierarchy()) continue;
      if (auto* p = go->GetComponent<T>()) return p;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Transform;
  void AttachComponent(std::unique_ptr<Component> c);
  // Appends to the one vector of the caller, parent before children, so the recursion builds no
  // list per subtree to merge.
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* p : GetComponents<T>()) out.push_back(p);
    for (Transform* ch : transform_->children())
      ch->gameObject()->CollectInChildren<T>(out, includeInactive);
  }

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool keepAcrossLoads_ = false;
  // Points at the Transform owned by components_, so it is not deleted on its own.
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace inkway
