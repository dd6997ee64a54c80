// The real quinbo binary, run as a process: exit statuses, what it prints and what it stores.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "host/store/SqliteStore.h"
#include "support/QuinboRun.h"

namespace {

using quinbo_run::Outcome;

class QuinboProcess : public testing::Test {
protected:
    void SetUp() override {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        // A parameterised test's name holds a slash.
        std::string name = test->name();
        std::replace(name.begin(), name.end(), '/', '-');
        folder = std::filesystem::temp_directory_path() /
                 ("quinbo-app-" + name + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        prefs = folder / "prefs.sqlite";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Runs quinbo with those arguments in this process's environment, changed by `environment`
    // (an empty value removes the variable).
    Outcome Run(const std::vector<std::string>& arguments,
                const std::map<std::string, std::string>& environment = {}) {
        Outcome outcome = quinbo_run::Run(folder, arguments, environment);
        if (outcome.status == -1) {
            ADD_FAILURE() << outcome.err;
        }
        return outcome;
    }

    // A fresh folder for this test, and the store file in it (not made by the test).
    std::filesystem::path folder;
    std::filesystem::path prefs;
};

// One line that names the program, and nothing after it.
void ExpectOneErrorLine(const std::string& err) {
    EXPECT_TRUE(err.starts_with("quinbo: ")) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_TRUE(err.ends_with("\n")) << err;
}

TEST_F(QuinboProcess, HeadlessRunOfTenFramesExitsCleanlyAfterWritingTheFirstRunPreferences) {
    Outcome run = Run({"--headless", "--frames", "10", "--prefs", prefs});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    SqliteStore store(prefs);
    EXPECT_TRUE(store.HoldsInt("nbPlayers"));
    EXPECT_EQ(store.GetString("PlayerOneName"), "Name 1");
}

TEST_F(QuinboProcess, HeadlessIgnoresAVideoDriverMeantForWindows) {
    Outcome run = Run({"--headless", "--frames", "1", "--prefs", prefs},
                      {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
    EXPECT_EQ(run.status, 0) << run.err;
}

// The stamp marks the first frame shown, so it falls within the run, and only windowed runs
// (the offscreen driver here) show one.
TEST_F(QuinboProcess, FirstFrameStampHoldsTheWallClockTimeOfTheFirstFrame) {
    auto now = [] {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    const std::filesystem::path stamp = folder / "stamp.txt";
    const long long before = now();
    Outcome run = Run({"--frames", "3", "--prefs", prefs, "--first-frame-stamp", stamp},
                      {{"SDL_VIDEODRIVER", "offscreen"}});
    const long long after = now();
    ASSERT_EQ(run.status, 0) << run.err;
    long long written = 0;
    std::ifstream(stamp) >> written;
    EXPECT_GT(written, before);
    EXPECT_LT(written, after);

    Outcome unwritable = Run({"--frames", "1", "--prefs", prefs, "--first-frame-stamp",
                              folder / "no-such-folder" / "stamp.txt"},
                             {{"SDL_VIDEODRIVER", "offscreen"}});
    EXPECT_EQ(unwritable.status, 1);
    ExpectOneErrorLine(unwritable.err);
}

TEST_F(QuinboProcess, VersionPrintsTheProgramAndItsVersion) {
    Outcome run = Run({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(std::regex_match(run.out, std::regex("quinbo [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << run.out;
    EXPECT_EQ(run.err, "");
}

TEST_F(QuinboProcess, HelpGoesToStandardOutput) {
    Outcome run = Run({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.starts_with("Usage: quinbo")) << run.out;
    EXPECT_NE(run.out.find("nbPlayers (integer)"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
}

TEST_F(QuinboProcess, SetWritesTheValueBeforeTheFirstSceneAndTheFirstRunKeepsIt) {
    Outcome run = Run({"--set", "nbPlayers=3", "--set", "PlayerOneName=Ann Lee", "--prefs", prefs,
                       "--headless", "--frames", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    SqliteStore store(prefs);
    EXPECT_TRUE(store.HoldsInt("nbPlayers"));
    EXPECT_EQ(store.GetInt("nbPlayers"), 3);
    EXPECT_EQ(store.GetString("PlayerOneName"), "Ann Lee");
}

// Environments without a display: one names a driver that needs one, the other leaves SDL to
// choose (and so to fall back to a driver that shows nothing).
class NoDisplay : public QuinboProcess,
                  public testing::WithParamInterface<std::map<std::string, std::string>> {};

TEST_P(NoDisplay, AWindowedRunFailsWithOneLineAndStoresNothing) {
    std::map<std::string, std::string> environment = GetParam();
    environment["DISPLAY"] = "";
    environment["WAYLAND_DISPLAY"] = "";
    // Set unless the case is about its absence, in which the Wayland client has its own say.
    if (!environment.contains("XDG_RUNTIME_DIR")) {
        environment["XDG_RUNTIME_DIR"] = folder;
    }
    Outcome run = Run({"--frames", "1", "--prefs", prefs}, environment);
    EXPECT_EQ(run.status, 1);
    ExpectOneErrorLine(run.err);
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(prefs));
}

INSTANTIATE_TEST_SUITE_P(
    Quinbo, NoDisplay,
    testing::Values(std::map<std::string, std::string>{{"SDL_VIDEODRIVER", "x11"}},
                    std::map<std::string, std::string>{{"SDL_VIDEODRIVER", ""}},
                    std::map<std::string, std::string>{{"SDL_VIDEODRIVER", ""},
                                                       {"XDG_RUNTIME_DIR", ""}}),
    [](const auto& test) {
        if (test.param.contains("XDG_RUNTIME_DIR")) {
            return "NoRuntimeFolder";
        }
        return test.param.at("SDL_VIDEODRIVER").empty() ? "DriverLeftToSdl" : "X11Driver";
    });

// A bad line is refused before anything starts: no window, no store file.
class BadCommandLine : public QuinboProcess,
                       public testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(BadCommandLine, ExitsWithStatusTwoAndOneLineAndStoresNothing) {
    std::vector<std::string> arguments{"--headless", "--frames", "1", "--prefs", prefs};
    arguments.insert(arguments.end(), GetParam().begin(), GetParam().end());
    Outcome run = Run(arguments);
    EXPECT_EQ(run.status, 2);
    ExpectOneErrorLine(run.err);
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(std::filesystem::exists(prefs));
}

INSTANTIATE_TEST_SUITE_P(Quinbo, BadCommandLine,
                         testing::Values(std::vector<std::string>{"--bogus"},
                                         std::vector<std::string>{"--set", "nbPlayers=abc"},
                                         std::vector<std::string>{"--set", "NoSuchKey=1"},
                                         std::vector<std::string>{"--frames", "-1"},
                                         std::vector<std::string>{"--scene", "9"}),
                         // Named by the arguments, letters and digits only: {"--set",
                         // "nbPlayers=abc"} is setnbPlayersabc.
                         [](const testing::TestParamInfo<std::vector<std::string>>& test) {
                             std::string name;
                             for (const std::string& argument : test.param) {
                                 std::copy_if(
                                     argument.begin(), argument.end(), std::back_inserter(name),
                                     [](char c) {
                                         return std::isalnum(static_cast<unsigned char>(c));
                                     });
                             }
                             return name;
                         });

}  // namespace
