// PlayerCount: the stored number of players as the match uses it.
#pragma once

#include <algorithm>

#include "platform/PreferenceKeys.h"
#include "platform/Store.h"

// The menu only ever stores 1 to 4; a count outside that (damage from outside the game) plays as
// the nearest count the table has seats for.
inline int StoredPlayerCount(const Store& store) {
    return std::clamp(store.GetInt(PrefKey::NbPlayers), 1, 4);
}
