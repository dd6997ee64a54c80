// Six copies of the real game started together on one store file, each opening the menu, looking
// for a second of real time and starting a match: every match costs its own life.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "host/store/SqliteStore.h"
#include "platform/PreferenceKeys.h"
#include "support/QuinboRun.h"

namespace {

TEST(SharedStore, SixGamesOnOneStoreSpendSixLives) {
    constexpr int Games = 6;
    constexpr int Lives = 20;
    quinbo_run::TestFolder folder("shared-store");
    const std::filesystem::path store = folder.GetPath() / "shared.sqlite";
    {
        SqliteStore prepared(store);
        prepared.SetInt(PrefKey::NbLives, Lives);
        prepared.SetInt(PrefKey::NbPlayers, 1);
    }
    // A window (on a driver that needs none) runs in real time, so the six menus are all open
    // before the first press.
    std::ofstream(folder.GetPath() / "play.qscript") << "wait 1\npress Play\nframes 3\nquit\n";
    std::vector<quinbo_run::Outcome> runs(Games);
    std::vector<std::thread> games;
    for (int g = 0; g < Games; ++g) {
        games.emplace_back([&runs, g, &folder] {
            runs[static_cast<std::size_t>(g)] =
                quinbo_run::Run(folder.GetPath(),
                                {"--scene", "1", "--seed", std::to_string(g + 1), "--prefs",
                                 "shared.sqlite", "--script", "play.qscript"},
                                {{"SDL_VIDEODRIVER", "offscreen"}});
        });
    }
    for (std::thread& game : games) {
        game.join();
    }
    for (const quinbo_run::Outcome& run : runs) {
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err.find("store"), std::string::npos) << run.err;
    }
    const SqliteStore after(store);
    EXPECT_EQ(after.GetInt(PrefKey::NbLives), Lives - Games);
}

}  // namespace
