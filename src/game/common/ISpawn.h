#pragma once

namespace inkway::game {

// Told when spawning has finished.
template <class T>
class ISpawn {
 public:
  virtual ~ISpawn() = default;
  virtual void OnSpawnDone(T* objSpawn) = 0;
};

}  // namespace inkway::game
