#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/GameObject.h"

namespace inkway {

// Owns every scene object and runs the component hooks.
//
// Hook order: a component is created (OnCreated, then OnActivated) when it
// is added to an object active in the hierarchy, or when its object first
// becomes active in the hierarchy; Start runs at the next RunStarts (the
// start of a frame), so objects made during a frame start in the next one.
// Inside a Batch (templates, scene building) creation hooks wait until the
// outermost batch ends and then run in creation order, so code can wire
// fields the way an editor would before anything wakes.
class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene the game runs in; set by the engine, cleared on restart.
  static Scene* Current() { return current_; }
  static void SetCurrent(Scene* s) { current_ = s; }

  GameObject* CreateObject(std::string name, Transform* parent = nullptr);

  // Deferred: hooks, bodies and the slot go when the queue is flushed (after
  // each fixed step and at the end of the frame). A second call is harmless.
  void Destroy(GameObject* go);
  void Destroy(Component* c);
  void DestroyImmediate(GameObject* go);
  void FlushDestroyed();

  // Suspends creation hooks until the matching EndBatch.
  void BeginBatch();
  void EndBatch();
  struct BatchScope {
    Scene& s;
    explicit BatchScope(Scene& sc) : s(sc) { s.BeginBatch(); }
    ~BatchScope() { s.EndBatch(); }
  };

  // First component of type T on an object active in the hierarchy, in
  // creation order.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : order_)
      if (c && !c->IsDestroying())
        if (auto* p = dynamic_cast<T*>(c))
          if (includeInactive || p->gameObject()->activeInHierarchy()) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : order_)
      if (c && !c->IsDestroying())
        if (auto* p = dynamic_cast<T*>(c))
          if (includeInactive || p->gameObject()->activeInHierarchy()) out.push_back(p);
    return out;
  }
  template <class T>
  size_t CountObjectsOfType(bool includeInactive = false) const {
    return FindObjectsOfType<T>(includeInactive).size();
  }
  // Root objects (no parent), in creation order.
  std::vector<GameObject*> Roots() const;
  GameObject* FindRoot(std::string_view name) const;
  // Any object by name, depth first over roots in creation order.
  GameObject* Find(std::string_view name) const;
  size_t ObjectCount() const { return objects_.size(); }

  // Frame phases, called by the engine loop.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void RunFocusChanged(bool focused);

  // Observers of active-in-hierarchy changes (the script mode's ui events).
  using ActiveObserver = std::function<void(GameObject&, bool active)>;
  void SetActiveObserver(ActiveObserver o) { activeObserver_ = std::move(o); }
  // Observer of layer changes, so physics can refilter.
  std::function<void(GameObject&)> onLayerChanged;

 private:
  friend class GameObject;
  friend class Transform;
  friend class Component;
  void OnComponentAdded(Component* c);
  void HierarchyActiveChanged(GameObject* root, bool wasActive);
  void ActivateTree(GameObject* go);
  void DeactivateTree(GameObject* go);
  void WakeComponent(Component* c);
  void EnableComponent(Component* c);
  void DisableComponent(Component* c);
  void MarkDestroy(GameObject* go);
  void DestroyNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  template <class F>
  void ForEachLive(F&& f);

  static inline Scene* current_ = nullptr;
  std::unordered_map<GameObject*, std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> rootsOrder_;
  std::vector<Component*> order_;  // creation order; null where destroyed
  std::vector<Component*> pendingStart_;
  std::vector<Handle> destroyQueue_;
  std::vector<Handle> pendingComponentDestroy_;
  std::vector<Component*> batchWake_;
  int batchDepth_ = 0;
  uint64_t nextOrder_ = 1;
  size_t deadInOrder_ = 0;
  ActiveObserver activeObserver_;
};

}  // namespace inkway
