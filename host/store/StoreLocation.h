// StoreLocation: where the player's own store file lives when no --prefs names one: SDL's
// preference folder for the game, or the working folder when the system has none.
#pragma once

#include <filesystem>

// "prefs.sqlite" in the preference folder (made when missing); logs one line and names the file in
// the working folder when there is no such folder.
std::filesystem::path DefaultStorePath();
