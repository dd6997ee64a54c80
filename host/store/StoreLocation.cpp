// The player's files in SDL's preference folder, or the page's stored folder in the browser.
#include "host/store/StoreLocation.h"

#include <SDL.h>

#include <memory>
#include <string>

#include "host/Log.h"

namespace {

std::filesystem::path InPreferenceFolder(const char* name) {
#ifdef __EMSCRIPTEN__
    // The page keeps this folder in IndexedDB (app/web/page/quinbo-page.js); SDL's own folder
    // there would be forgotten with the tab.
    return std::filesystem::path("/store") / name;
#else
    std::unique_ptr<char, decltype(&SDL_free)> folder(SDL_GetPrefPath("Quinbo", "Quinbo"),
                                                      &SDL_free);
    if (folder == nullptr) {
        hostlog::Line("store", std::string("no preference folder (") + SDL_GetError() +
                                   "), using " + name + " in the working folder");
        return name;
    }
    return std::filesystem::path(folder.get()) / name;
#endif
}

}  // namespace

std::filesystem::path DefaultStorePath() {
    return InPreferenceFolder("prefs.sqlite");
}

std::filesystem::path StrategyCachePath() {
    return InPreferenceFolder("best-play.table");
}
