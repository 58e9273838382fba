#pragma once
#include <typeindex>
#include <unordered_map>

#include "engine/scene/Object.h"
#include "game/common/GameServices.h"

namespace inkway::game {

// Every slot through which the game reaches its managers and services in one
// session: one slot per manager type (the single-instance slots, the static
// `instance` of the advert and analytics components, the delayed-call
// utility) and the platform services the app wires in.
//
// The session owns its registry and makes it current on the thread that runs
// it, so sessions on different threads never see each other's managers.
// Leaving the session empties everything in one place. A thread that never
// made one current gets a registry of its own on first use, which is what
// the unit tests that build a lone component run on.
class Registry {
 public:
  Registry() = default;
  ~Registry();
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  // The registry current on the calling thread.
  static Registry& Current();

  // Makes `registry` current on this thread until the scope ends, then puts
  // back whichever was current before.
  class Scope {
   public:
    explicit Scope(Registry& registry);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Registry* previous_;
  };

  // The handle stored for `type`; empty until something fills it.
  Handle& Slot(std::type_index type) { return slots_[type]; }
  size_t FilledSlots() const;

  GameServices services;

  // Empties every slot and forgets every service.
  void Clear();

 private:
  std::unordered_map<std::type_index, Handle> slots_;
};

// A typed view of the current registry's slot for T. It holds nothing, so a
// static member of this type (a manager's `instance`) keeps the manager's
// access point while the slot itself lives in the session's registry.
template <class T>
class RegistrySlot {
 public:
  T* Get() const { return static_cast<T*>(ObjectRegistry::Resolve(Stored())); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const T* p) const { return Get() == p; }
  Handle GetHandle() const { return Stored(); }
  RegistrySlot& operator=(T* p) {
    Stored() = p ? static_cast<const Object*>(p)->GetHandle() : Handle{};
    return *this;
  }
  RegistrySlot& operator=(std::nullptr_t) {
    Stored() = {};
    return *this;
  }
  void Reset() { Stored() = {}; }

 private:
  static Handle& Stored() { return Registry::Current().Slot(typeid(T)); }
};

}  // namespace inkway::game
