// The install target, run into a prefix of the test's own: the layout that a desktop expects, and
// the installed game reading its sounds and pages from that prefix rather than the source tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/observers/JsonReader.h"
#include "support/QuinboRun.h"

namespace {

namespace fs = std::filesystem;
using quinbo_run::Outcome;

// From the menu's first station two turns to the right (the page sound each time), to the board
// whose link is a page shipped with the game.
constexpr const char* MoreGamesScript =
    "wait 1\n"
    "press ArrowRight\n"
    "wait 2\n"
    "press ArrowRight\n"
    "wait 2\n"
    "tap MoreGames\n"
    "frames 2\n"
    "quit\n";

class InstalledGame : public testing::Test {
protected:
    void SetUp() override {
        Outcome install = quinbo_run::RunProgram(
            QUINBO_CMAKE, folder.GetPath(), {"--install", QUINBO_BUILD_DIR, "--prefix", prefix});
        ASSERT_EQ(install.status, 0) << install.out << install.err;
        std::ofstream(folder.GetPath() / "more-games.qscript") << MoreGamesScript;
    }

    // Plays the script on the installed binary and returns its state dump's event log.
    JsonValue PlayInstalled(Outcome& run) {
        run = quinbo_run::RunProgram(prefix / "bin" / "quinbo", folder.GetPath(),
                                     {"--headless", "--scene", "1", "--seed", "3", "--prefs",
                                      (folder.GetPath() / "prefs.sqlite").string(), "--script",
                                      "more-games.qscript", "--dump-state", "dump.json"});
        Result<JsonValue> dump =
            JsonValue::Parse(quinbo_run::ReadFile(folder.GetPath() / "dump.json"));
        EXPECT_TRUE(dump.IsOk()) << run.err;
        return dump.IsOk() ? dump.Value()["events"] : JsonValue();
    }

    quinbo_run::TestFolder folder{"install"};
    fs::path prefix = folder.GetPath() / "prefix";
};

int CountEvents(const JsonValue& events, const std::string& kind, const std::string& key,
                const std::string& subject) {
    int count = 0;
    for (const JsonValue& event : events.AsArray()) {
        if (event["kind"].AsString() == kind && event[key].AsString() == subject) {
            ++count;
        }
    }
    return count;
}

// The value of a key of the desktop entry, empty when it has none.
std::string EntryValue(const fs::path& entry, const std::string& key) {
    std::ifstream file(entry);
    for (std::string line; std::getline(file, line);) {
        if (line.starts_with(key + "=")) {
            return line.substr(key.size() + 1);
        }
    }
    return {};
}

TEST_F(InstalledGame, PutsTheGameItsAssetsItsIconAndADesktopEntryWhereADesktopLooks) {
    const fs::path share = prefix / "share";
    for (const fs::path& file :
         {prefix / "bin" / "quinbo", share / "quinbo" / "sounds" / "clicRoll.wav",
          share / "quinbo" / "sounds" / "music.ogg", share / "quinbo" / "pages" / "privacy.html",
          share / "icons" / "hicolor" / "48x48" / "apps" / "quinbo.png",
          share / "icons" / "hicolor" / "256x256" / "apps" / "quinbo.png",
          share / "applications" / "quinbo.desktop"}) {
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
    }

    // The entry starts what was installed and shows the installed icon.
    const fs::path entry = share / "applications" / "quinbo.desktop";
    EXPECT_EQ(EntryValue(entry, "Exec"), "quinbo");
    EXPECT_TRUE(fs::exists(prefix / "bin" / EntryValue(entry, "Exec")));
    EXPECT_TRUE(fs::exists(share / "icons" / "hicolor" / "256x256" / "apps" /
                           (EntryValue(entry, "Icon") + ".png")));
    const fs::path validator = "/usr/bin/desktop-file-validate";
    if (fs::exists(validator)) {
        Outcome check = quinbo_run::RunProgram(validator, folder.GetPath(), {entry.string()});
        EXPECT_EQ(check.status, 0) << check.out << check.err;
        EXPECT_EQ(check.out, "") << "warnings count as faults too";
    }
}

TEST_F(InstalledGame, ReadsItsSoundsAndPagesFromThePrefix) {
    Outcome run;
    JsonValue events = PlayInstalled(run);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(CountEvents(events, "sound", "file", "clicRoll.wav"), 2) << run.err;
    EXPECT_EQ(CountEvents(events, "link", "url", "pages/more-games.html"), 1);
    EXPECT_EQ(run.err.find("no such sound file"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("refused to open a link"), std::string::npos) << run.err;

    // With them gone from the prefix, the source tree (where they still are) does not stand in.
    const fs::path assets = fs::canonical(prefix / "share" / "quinbo");
    fs::remove(assets / "sounds" / "clicRoll.wav");
    fs::remove(assets / "pages" / "more-games.html");
    events = PlayInstalled(run);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(CountEvents(events, "sound", "file", "clicRoll.wav"), 0);
    EXPECT_NE(run.err.find("no such sound file: " + (assets / "sounds" / "clicRoll.wav").string()),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("refused to open a link"), std::string::npos) << run.err;
}

}  // namespace
