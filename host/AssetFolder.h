// AssetFolder: where the files shipped with the game (its sounds and pages) are. An installed game
// keeps them in its data folder beside its bin folder; a game run from its build folder reads them
// from the source tree it was built from.
#pragma once

#include <filesystem>

// The installed data folder when `executableFolder` holds an installed game (the data folder,
// reached from it by `installedRelative`, exists), else `sourceFolder`.
std::filesystem::path FindAssetFolder(const std::filesystem::path& executableFolder,
                                      const std::filesystem::path& installedRelative,
                                      const std::filesystem::path& sourceFolder);

// The asset folder of this run, from the folder of the running executable.
std::filesystem::path AssetFolder();
