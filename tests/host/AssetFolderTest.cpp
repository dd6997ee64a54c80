// The choice between an installed game's data folder and the source tree's asset folder.
#include "host/AssetFolder.h"

#include <gtest/gtest.h>

#include "support/QuinboRun.h"

namespace {

namespace fs = std::filesystem;

TEST(AssetFolder, PrefersTheInstalledDataFolderAndFallsBackToTheSourceTree) {
    quinbo_run::TestFolder folder("asset-folder");
    const fs::path prefix = folder.GetPath();
    const fs::path source = "/src/quinbo/assets";
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "checkout" / "build");
    fs::create_directories(prefix / "share" / "quinbo");

    struct Case {
        fs::path executableFolder;
        fs::path expected;
    };
    const Case cases[] = {
        // SDL_GetBasePath ends its folder with a slash.
        {prefix / "bin/", prefix / "share" / "quinbo"},
        {prefix / "bin", prefix / "share" / "quinbo"},
        // A build folder has no data folder beside it.
        {prefix / "checkout" / "build" / "", source},
        // No folder known for the executable.
        {{}, source},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindAssetFolder(c.executableFolder, "../share/quinbo", source), c.expected)
            << c.executableFolder;
    }
}

}  // namespace
