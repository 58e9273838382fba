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
// outermost batch ends and then run in creation order, so the builders can
// set every field and reference before anything wakes.
//
// What a hook may do while another hook loop runs (per-frame, fixed-step,
// late, focus, start):
// - Create objects and add components. Their creation hooks run at once,
//   inside the running hook (or at the end of the batch, inside one); the
//   running loop does not reach them: a loop covers the components that
//   existed when it began, and newcomers start in the next frame.
// - Destroy (deferred). The object and its components are marked at once;
//   no later hook of the same loop reaches them, and the queue is flushed
//   after the fixed step or at the end of the frame. Destroying twice, or
//   destroying a child of something already marked, is harmless.
// - DestroyImmediate another object: its hooks run at once and the loop
//   skips it. Never the object whose hook is running, nor one of its
//   parents: the running component would be freed under its own call.
// - SetActive: takes effect at once. Switched-off components hear
//   OnDeactivated inside the call, already seeing their object inactive, and
//   the loop skips them. Switched-on ones are created or activated inside
//   the call; one that had started before is reached by the rest of the loop
//   when it comes later in creation order, the others start next frame.
// Destruction hooks may create objects; ones parented under the object being
// destroyed go with it, and the scene's own teardown destroys the rest.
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
  // DeactivateTree without the check of the object's own flag.
  void NotifyDeactivated(GameObject* go);
  void WakeComponent(Component* c);
  void EnableComponent(Component* c);
  void DisableComponent(Component* c);
  void MarkDestroy(GameObject* go);
  void DestroyNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  // Takes a component out of every list the scene runs hooks from.
  void Unlink(Component* c);
  template <class F>
  void ForEachLive(F&& f);

  // Destruction hooks may make objects while the scene is torn down (a
  // single-instance read); those go in the next round. What is left after
  // this many rounds is freed without hooks, so a hook that always makes a
  // new object cannot keep the teardown going.
  static constexpr int kTeardownRounds = 8;
  static inline Scene* current_ = nullptr;
  std::unordered_map<GameObject*, std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> rootsOrder_;
  std::vector<Component*> order_;   // creation order; null where destroyed
  std::vector<Component*> hooked_;  // the same, of those with frame hooks
  // The creation order of each slot of order_ and hooked_, kept where the
  // slot is null too: a destroyed component's slot is found by bisection,
  // so destroying thousands of components costs no scan of the list each.
  std::vector<uint64_t> orderKeys_, hookedKeys_;
  void Forget(Component* c);
  static void Compact(std::vector<Component*>& list, std::vector<uint64_t>& keys);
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
