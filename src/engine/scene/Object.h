#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace inkway {

// A weak reference to a scene object or component: a slot index in the low 24
// bits and a serial from one ever-increasing counter above it. A handle can
// never resolve to a later object that reuses its slot.
struct Handle {
  uint64_t id = 0;
  constexpr bool operator==(const Handle&) const = default;
  constexpr explicit operator bool() const { return id != 0; }
  constexpr uint32_t Slot() const { return static_cast<uint32_t>(id & 0xFFFFFFu); }
  constexpr uint64_t Serial() const { return id >> 24; }
};

class Object;

// The table that handles resolve through. One per process; a game restart
// clears it (the serial counter keeps rising so old handles stay dead).
class ObjectRegistry {
 public:
  static Handle Register(Object* obj);
  static void Unregister(Handle h);
  static Object* Resolve(Handle h);
  static size_t LiveCount();

 private:
  struct Slot {
    Object* ptr = nullptr;
    uint64_t serial = 0;
  };
  static std::vector<Slot>& Slots();
  static std::vector<uint32_t>& FreeSlots();
  static uint64_t nextSerial_;
};

// Base of GameObject and Component.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Handle GetHandle() const { return handle_; }
  // True once Destroy was asked for; the object lives until the queue flushes.
  bool IsDestroying() const { return destroying_; }

 private:
  friend class Scene;
  Handle handle_;
  bool destroying_ = false;
};

// Typed weak reference. Resolves to null once the target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : handle_(p ? static_cast<const Object*>(p)->GetHandle() : Handle{}) {}
  T* Get() const { return static_cast<T*>(ObjectRegistry::Resolve(handle_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return handle_ == o.handle_; }
  bool operator==(const T* p) const { return Get() == p; }
  Handle GetHandle() const { return handle_; }
  void Reset() { handle_ = {}; }

 private:
  Handle handle_;
};

}  // namespace inkway
