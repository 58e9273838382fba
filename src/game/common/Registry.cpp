#include "game/common/Registry.h"

namespace inkway::game {

namespace {
thread_local Registry* current = nullptr;
}  // namespace

Registry::~Registry() {
  if (current == this) current = nullptr;
}

Registry& Registry::Current() {
  if (current) return *current;
  // Lives as long as the thread; only used where no session was started.
  static thread_local Registry own;
  current = &own;
  return own;
}

Registry::Scope::Scope(Registry& registry) : previous_(current) {
  current = &registry;
}

Registry::Scope::~Scope() {
  current = previous_;
}

size_t Registry::FilledSlots() const {
  size_t n = 0;
  for (const auto& [type, handle] : slots_)
    if (ObjectRegistry::Resolve(handle)) ++n;
  return n;
}

void Registry::Clear() {
  slots_.clear();
  services = {};
}

}  // namespace inkway::game
