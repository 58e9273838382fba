/*
 * Passes the typed spawn notification on to SpawnDone, ignoring its argument.
 */
#include "game/common/SpawnObject.h"

namespace inkway::game {

void SpawnObject::OnSpawnDone(SpawnObject*) {
  SpawnDone();
}

}  // namespace inkway::game
