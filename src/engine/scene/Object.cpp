/*
 * Gives each Object a handle when it is built and withdraws it when it is destroyed. Freed slots
 * are reused, and a fresh serial for each registration tells the new holder from the old one.
 */
#include "engine/scene/Object.h"

namespace inkway {

uint64_t ObjectRegistry::nextSerial_ = 1;

std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
  static std::vector<Slot> slots(1);  // slot 0 is never used, so id 0 means none
  return slots;
}

std::vector<uint32_t>& ObjectRegistry::FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}

Handle ObjectRegistry::Register(Object* obj) {
  auto& slots = Slots();
  auto& free = FreeSlots();
  uint32_t slot;
  if (!free.empty()) {
    slot = free.back();
    free.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots.size());
    slots.push_back({});
  }
  const uint64_t serial = nextSerial_++;
  slots[slot] = {obj, serial};
  // Slot 1 with serial 1 gives 16777217. Reused with serial 2 it gives 33554433, and the first
  // handle no longer matches.
  return Handle{(serial << 24) | slot};
}

void ObjectRegistry::Unregister(Handle h) {
  auto& slots = Slots();
  const uint32_t s = h.Slot();
  // A stale or already withdrawn handle is ignored, so a slot does not reach the free list twice.
  if (s == 0 || s >= slots.size() || slots[s].serial != h.Serial()) return;
  slots[s] = {};
  FreeSlots().push_back(s);
}

Object* ObjectRegistry::Resolve(Handle h) {
  if (!h) return nullptr;
  auto& slots = Slots();
  const uint32_t s = h.Slot();
  if (s >= slots.size()) return nullptr;
  const Slot& slot = slots[s];
  return slot.serial == h.Serial() ? slot.ptr : nullptr;
}

size_t ObjectRegistry::LiveCount() {
  // The 1 taken off is the reserved slot 0.
  return Slots().size() - 1 - FreeSlots().size();
}

Object::Object() : handle_(ObjectRegistry::Register(this)) {}
Object::~Object() {
  ObjectRegistry::Unregister(handle_);
}

}  // namespace inkway
