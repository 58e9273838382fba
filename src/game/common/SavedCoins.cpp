/*
 * Reads the coin balance from the preferences, with 0 for none saved.
 */
#include "game/common/SavedCoins.h"

#include <algorithm>

#include "engine/prefs/Prefs.h"

namespace inkway::game {

int SavedCoins() {
  return std::max(0, Prefs::GetInt("coin", 0));
}

}  // namespace inkway::game
