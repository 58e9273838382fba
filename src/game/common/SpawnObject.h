#pragma once

#include "engine/scene/Component.h"
#include "game/common/ISpawn.h"

namespace inkway::game {

// Base of spawned components that want to hear when spawning is done:
// derived components override SpawnDone.
class SpawnObject : public Component, public ISpawn<SpawnObject> {
 public:
  const char* TypeName() const override { return "SpawnObject"; }
  void OnSpawnDone(SpawnObject* objSpawn) override;
  virtual void SpawnDone() {}
};

}  // namespace inkway::game
