/*
 * Owns the object tree and drives component hooks from creation to destruction. A new component
 * enters the creation-ordered lists, wakes at once or when the outermost batch ends, and is queued
 * for RunStarts; the frame phases then reach it through ForEachLive while it stays active. Since
 * hooks may create or destroy objects, the wake and start loops resolve a handle before touching
 * each component, and the per-frame loops skip slots set to null. Destroy marks and queues,
 * FlushDestroyed does the work, and Compact later closes the gaps left in the lists.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

namespace inkway {

Scene::Scene() = default;

Scene::~Scene() {
  for (int round = 0; round < kTeardownRounds && !objects_.empty(); ++round) {
    // A copy, because DestroyNow takes the root out of rootsOrder_. The count check below skips
    // roots that an earlier one's hooks already destroyed.
    auto roots = rootsOrder_;
    for (GameObject* go : roots)
      if (objects_.count(go)) DestroyNow(go);
  }
  objects_.clear();
  if (current_ == this) current_ = nullptr;
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(this, std::move(name));
  GameObject* go = owned.get();
  objects_.emplace(go, std::move(owned));
  rootsOrder_.push_back(go);
  // The object starts as a root, so its transform has a creation number before any reparenting.
  // SetParent then moves it from rootsOrder_ to the parent's child list.
  OnComponentAdded(go->transform());
  if (parent) go->transform()->SetParent(parent, false);
  return go;
}

std::vector<GameObject*> Scene::Roots() const {
  std::vector<GameObject*> out;
  for (GameObject* go : rootsOrder_)
    if (!go->IsDestroying()) out.push_back(go);
  return out;
}

GameObject* Scene::FindRoot(std::string_view name) const {
  for (GameObject* go : rootsOrder_)
    if (!go->IsDestroying() && go->name() == name) return go;
  return nullptr;
}

namespace {
GameObject* FindIn(GameObject* go, std::string_view name) {
  // MarkDestroy marks whole subtrees, so nothing below a marked object needs searching.
  if (go->IsDestroying()) return nullptr;
  if (go->name() == name) return go;
  for (Transform* c : go->transform()->children())
    if (GameObject* f = FindIn(c->gameObject(), name)) return f;
  return nullptr;
}
}  // namespace

GameObject* Scene::Find(std::string_view name) const {
  for (GameObject* go : rootsOrder_)
    if (GameObject* f = FindIn(go, name)) return f;
  return nullptr;
}

void Scene::OnComponentAdded(Component* c) {
  // Numbers only rise, so plain appending keeps both key lists sorted, which the bisection in Slot
  // relies on.
  c->creationOrder_ = nextOrder_++;
  order_.push_back(c);
  orderKeys_.push_back(c->creationOrder_);
  if (c->wantsFrameHooks_) {
    hooked_.push_back(c);
    hookedKeys_.push_back(c->creationOrder_);
  }
  // On an inactive object the component is listed but not created; ActivateTree wakes it later.
  if (!c->gameObject()->activeInHierarchy()) return;
  if (batchDepth_ > 0)
    batchWake_.push_back(c);
  else
    WakeComponent(c);
}

void Scene::BeginBatch() {
  batchDepth_++;
}

void Scene::EndBatch() {
  // With two nested batches the depth goes from 2 to 1 and returns, then from 1 to 0 and wakes. It
  // is already 0 while the hooks run, so a component they add outside a new batch wakes at once.
  if (--batchDepth_ > 0) return;
  while (!batchWake_.empty()) {
    std::vector<Handle> wake;
    wake.reserve(batchWake_.size());
    // Handles, because one hook may destroy a component still waiting its turn.
    for (Component* c : batchWake_) wake.push_back(c->GetHandle());
    batchWake_.clear();
    for (Handle h : wake)
      if (auto* c = static_cast<Component*>(ObjectRegistry::Resolve(h)))
        if (!c->IsDestroying() && c->gameObject()->activeInHierarchy()) WakeComponent(c);
  }
}

void Scene::WakeComponent(Component* c) {
  const Handle h = c->GetHandle();
  if (!c->created_) {
    // Set before the hook, so a nested wake cannot run OnCreated twice.
    c->created_ = true;
    c->OnCreated();
    // OnCreated may destroy its own component, so the handle is resolved before c is read again.
    if (!ObjectRegistry::Resolve(h) || c->IsDestroying()) return;
  }
  if (c->enabled_ && c->gameObject()->activeInHierarchy()) EnableComponent(c);
}

void Scene::EnableComponent(Component* c) {
  if (c->activeNotified_ || !c->created_ || !c->enabled_) return;
  if (!c->gameObject()->activeInHierarchy()) return;
  c->activeNotified_ = true;
  // Switching off and on again before the next RunStarts queues the component twice; RunStarts
  // skips the second entry through started_.
  if (!c->started_) pendingStart_.push_back(c);
  c->OnActivated();
}

void Scene::DisableComponent(Component* c) {
  if (!c->activeNotified_) return;
  c->activeNotified_ = false;
  c->OnDeactivated();
}

void Scene::ActivateTree(GameObject* go) {
  if (!go->activeSelf()) return;
  // An object is reported before its children here, but after them in NotifyDeactivated.
  if (activeObserver_) activeObserver_(*go, true);
  // Copy: hooks may add components or children.
  std::vector<Handle> comps;
  for (auto& c : go->components_) comps.push_back(c->GetHandle());
  for (Handle h : comps) {
    auto* c = static_cast<Component*>(ObjectRegistry::Resolve(h));
    if (!c || c->IsDestroying() || !go->activeInHierarchy()) continue;
    if (batchDepth_ > 0 && !c->created_)
      batchWake_.push_back(c);
    else
      WakeComponent(c);
  }
  auto kids = go->transform()->children();
  for (Transform* t : kids) ActivateTree(t->gameObject());
}

void Scene::DeactivateTree(GameObject* go) {
  // A child whose own flag is off was inactive already, so its subtree has no change to hear.
  if (go->activeSelf()) NotifyDeactivated(go);
}

void Scene::NotifyDeactivated(GameObject* go) {
  std::vector<Handle> comps;
  for (auto& c : go->components_) comps.push_back(c->GetHandle());
  for (Handle h : comps)
    if (auto* c = static_cast<Component*>(ObjectRegistry::Resolve(h))) DisableComponent(c);
  auto kids = go->transform()->children();
  for (Transform* t : kids) DeactivateTree(t->gameObject());
  if (activeObserver_) activeObserver_(*go, false);
}

void Scene::HierarchyActiveChanged(GameObject* root, bool wasActive) {
  if (wasActive) {
    // The root itself may be the object just switched off, so its own flag
    // no longer says it was live: every component of it hears the change.
    NotifyDeactivated(root);
  } else {
    ActivateTree(root);
  }
}

void Scene::RunStarts() {
  std::vector<Handle> starts;
  starts.reserve(pendingStart_.size());
  for (Component* c : pendingStart_) starts.push_back(c->GetHandle());
  // Emptied before the hooks run, so whatever a Start activates waits for the next call.
  pendingStart_.clear();
  for (Handle h : starts) {
    auto* c = static_cast<Component*>(ObjectRegistry::Resolve(h));
    // A component switched off in the meantime is dropped; EnableComponent queues it again when it
    // comes back.
    if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->Start();
  }
}

template <class F>
void Scene::ForEachLive(F&& f) {
  // The count is fixed up front and slots are read by index, since a hook may append to hooked_
  // and move its storage.
  const size_t n = hooked_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = hooked_[i];
    if (c && c->started_ && c->activeNotified_ && !c->IsDestroying()) f(c);
  }
}

void Scene::RunFixedUpdate() {
  ForEachLive([](Component* c) { c->FixedUpdate(); });
}

void Scene::RunUpdate() {
  ForEachLive([](Component* c) { c->Update(); });
}

void Scene::RunLateUpdate() {
  ForEachLive([](Component* c) { c->LateUpdate(); });
}

void Scene::RunFocusChanged(bool focused) {
  // Focus reaches every live component, started or not, as the platform
  // tells it at any time.
  const size_t n = order_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = order_[i];
    if (c && c->activeNotified_ && !c->IsDestroying()) c->OnFocusChanged(focused);
  }
}

void Scene::MarkDestroy(GameObject* go) {
  go->destroying_ = true;
  for (auto& c : go->components_) c->destroying_ = true;
  for (Transform* t : go->transform()->children()) MarkDestroy(t->gameObject());
}

void Scene::Destroy(GameObject* go) {
  if (!go || go->IsDestroying()) return;
  MarkDestroy(go);
  // Only the top object is queued, as DestroyNow reaches the children itself.
  destroyQueue_.push_back(go->GetHandle());
}

void Scene::Destroy(Component* c) {
  if (!c) return;
  if (auto* t = dynamic_cast<Transform*>(c)) {
    Destroy(t->gameObject());
    return;
  }
  if (c->IsDestroying()) return;
  c->destroying_ = true;
  pendingComponentDestroy_.push_back(c->GetHandle());
}

void Scene::DestroyImmediate(GameObject* go) {
  // The pointer is looked up without being read through, so one the scene does not own is ignored.
  if (!go || !objects_.count(go)) return;
  DestroyNow(go);
}

void Scene::DestroyComponentNow(Component* c) {
  GameObject* go = c->gameObject();
  const Handle h = c->GetHandle();
  DisableComponent(c);
  if (c->created_) c->OnDestroyed();
  // OnDestroyed may itself have led to the component being freed.
  if (!ObjectRegistry::Resolve(h)) return;
  Unlink(c);
  // From the back: the newest components, a stroke's, go first and at once.
  auto& comps = go->components_;
  const auto it = std::find_if(comps.rbegin(), comps.rend(),
                               [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  // A reverse iterator's base() is one place further on, hence the next: with three components and
  // a match at index 2, it.base() is the end and next(it).base() is index 2.
  if (it != comps.rend()) comps.erase(std::next(it).base());
}

void Scene::Unlink(Component* c) {
  Forget(c);
  pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), c),
                      pendingStart_.end());
  batchWake_.erase(std::remove(batchWake_.begin(), batchWake_.end(), c), batchWake_.end());
}

void Scene::DestroyNow(GameObject* go) {
  if (!objects_.count(go)) return;
  MarkDestroy(go);
  // Children before parents.
  auto kids = go->transform()->children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) DestroyNow((*it)->gameObject());
  const bool wasActive = go->activeInHierarchy();
  // The object's components are all switched off before the first OnDestroyed runs.
  for (auto& c : go->components_) DisableComponent(c.get());
  for (auto& c : go->components_)
    if (c->created_) c->OnDestroyed();
  // Hooks may have parented new objects here; they go too.
  auto late = go->transform()->children();
  for (Transform* t : late) DestroyNow(t->gameObject());
  if (wasActive && activeObserver_) activeObserver_(*go, false);
  // The lists hold plain pointers, so they must let go before the erase below frees the object
  // with its components.
  for (auto& c : go->components_) Unlink(c.get());
  go->transform()->DetachFromParent();
  objects_.erase(go);
}

void Scene::FlushDestroyed() {
  // Hooks may queue further destruction, so this repeats until both queues stay empty. Each queue
  // is moved out first, which lets hooks append to it during the loop.
  while (!destroyQueue_.empty() || !pendingComponentDestroy_.empty()) {
    auto comps = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    for (Handle h : comps)
      if (auto* c = static_cast<Component*>(ObjectRegistry::Resolve(h))) DestroyComponentNow(c);
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (Handle h : objs)
      if (auto* go = static_cast<GameObject*>(ObjectRegistry::Resolve(h))) DestroyNow(go);
  }
  // Compacting waits until over half the slots are dead: 65 dead of 129 qualifies, 65 of 130 does
  // not. It shifts slots, so it must not happen inside a running hook loop.
  if (deadInOrder_ > 64 && deadInOrder_ * 2 > order_.size()) {
    Compact(order_, orderKeys_);
    Compact(hooked_, hookedKeys_);
    deadInOrder_ = 0;
  }
}

namespace {

// The slot of the component made `key`-th in a list in creation order, or
// the list's size when it has none.
size_t Slot(const std::vector<uint64_t>& keys, uint64_t key) {
  const auto it = std::lower_bound(keys.begin(), keys.end(), key);
  return it != keys.end() && *it == key ? static_cast<size_t>(it - keys.begin()) : keys.size();
}

}  // namespace

// Slides live entries down in order, so the keys stay sorted: slots A, null, C with keys 1, 2, 3
// become A, C with keys 1, 3.
void Scene::Compact(std::vector<Component*>& list, std::vector<uint64_t>& keys) {
  size_t kept = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i]) continue;
    list[kept] = list[i];
    keys[kept] = keys[i];
    ++kept;
  }
  list.resize(kept);
  keys.resize(kept);
}

void Scene::Forget(Component* c) {
  const size_t i = Slot(orderKeys_, c->creationOrder_);
  // A second call finds null in the slot and returns, so a dead slot is counted once.
  if (i == order_.size() || order_[i] != c) return;
  order_[i] = nullptr;
  deadInOrder_++;
  if (!c->wantsFrameHooks_) return;
  const size_t h = Slot(hookedKeys_, c->creationOrder_);
  if (h != hooked_.size() && hooked_[h] == c) hooked_[h] = nullptr;
}

}  // namespace inkway
