// The same binary serves an install and its own build folder, so the choice is made at run time
// from where the executable sits, not from a path fixed at build time.
#include "host/AssetFolder.h"

#include <SDL.h>

#include <memory>
#include <system_error>

std::filesystem::path FindAssetFolder(const std::filesystem::path& executableFolder,
                                      const std::filesystem::path& installedRelative,
                                      const std::filesystem::path& sourceFolder) {
    if (!executableFolder.empty()) {
        const std::filesystem::path installed =
            (executableFolder / installedRelative).lexically_normal();
        std::error_code fault;
        if (std::filesystem::is_directory(installed, fault)) {
            return installed;
        }
    }
    return sourceFolder;
}

std::filesystem::path AssetFolder() {
    const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), &SDL_free);
    return FindAssetFolder(base ? std::filesystem::path(base.get()) : std::filesystem::path(),
                           QUINBO_INSTALLED_ASSET_DIR, QUINBO_ASSET_DIR);
}
