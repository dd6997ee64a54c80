// StoreLocation: where the player's own files live: the store file when no --prefs names one, and
// the best-play table's cache; SDL's preference folder for the game, or the working folder when
// the system has none; in the browser, /store, the folder that the page keeps in IndexedDB.
#pragma once

#include <filesystem>

// "prefs.sqlite" in the preference folder (made when missing); logs one line and names the file in
// the working folder when there is no such folder.
std::filesystem::path DefaultStorePath();
// "best-play.table" in the same folder. Every run shares it, whichever store it plays with: the
// table depends on the rules alone.
std::filesystem::path StrategyCachePath();
