// The player's store file in SDL's preference folder.
#include "host/store/StoreLocation.h"

#include <SDL.h>

#include <memory>
#include <string>

#include "host/Log.h"

std::filesystem::path DefaultStorePath() {
    std::unique_ptr<char, decltype(&SDL_free)> folder(SDL_GetPrefPath("Quinbo", "Quinbo"),
                                                      &SDL_free);
    if (folder == nullptr) {
        hostlog::Line("store", std::string("no preference folder (") + SDL_GetError() +
                                   "), using prefs.sqlite in the working folder");
        return "prefs.sqlite";
    }
    return std::filesystem::path(folder.get()) / "prefs.sqlite";
}
