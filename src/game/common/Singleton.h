#pragma once
#include <string>
#include <typeinfo>

#include "engine/scene/Scene.h"
#include "game/common/Registry.h"
#include "game/common/UsageError.h"

namespace inkway::game {

namespace singleton_detail {
// "(singleton) " followed by the type's name.
std::string ObjectName(const Component& c, const std::type_info& type);
void ReportDuplicates();
}  // namespace singleton_detail

// One shared, lazily resolved instance per manager type T (which derives
// from Singleton<T>). The scene decides which component fills the slot; the
// slot, kept in the session's registry, only refers to it, and reads as
// empty once that component is gone.
//
// The hooks are ordinary overrides: a manager that defines its own OnCreated
// or OnDestroyed replaces the registry's, and calls Singleton<T>::OnCreated()
// first when it wants to register at creation.
template <class T>
class Singleton : public Component {
 public:
  static T* Instance() {
    if (T* p = _instance.Get()) return p;
    Scene* scene = Scene::Current();
    if (!scene) throw UsageError("Singleton::Instance read with no scene running");
    _instance = scene->FindObjectOfType<T>();
    if (scene->CountObjectsOfType<T>() > 1) {
      singleton_detail::ReportDuplicates();
      return _instance.Get();
    }
    if (!_instance) {
      // Batched so that the newcomer's own creation hook finds itself in the slot.
      Scene::BatchScope batch(*scene);
      GameObject* go = scene->CreateObject("(singleton)");
      T* made = go->AddComponent<T>();
      go->SetName(singleton_detail::ObjectName(*made, typeid(T)));
      go->SetKeepAcrossLoads(true);
      _instance = made;
    }
    return _instance.Get();
  }

  void OnCreated() override {
    T* self = static_cast<T*>(this);
    if (!_instance) {
      // Instance may pick another component when duplicates exist; this one stays.
      _instance = Instance();
    } else if (_instance.Get() != self) {
      scene()->Destroy(gameObject());
    }
  }

  void OnDestroyed() override {
    // Compared by handle: by now the registry may no longer resolve this component.
    if (_instance.GetHandle() == GetHandle()) _instance.Reset();
  }

 private:
  static inline RegistrySlot<T> _instance;
};

}  // namespace inkway::game
