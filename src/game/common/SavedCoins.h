#pragma once

namespace inkway::game {

// The coin balance in the saved progress. A stored value below zero (a
// damaged or edited store) reads as 0, so it can neither block a win's
// reward nor pay for a purchase.
int SavedCoins();

}  // namespace inkway::game
