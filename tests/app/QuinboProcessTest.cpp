// The real quinbo binary, run as a process: exit statuses, what it prints and what it stores.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "host/store/SqliteStore.h"

extern char** environ;

namespace {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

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
        std::vector<std::string> variables;
        for (char** variable = environ; *variable != nullptr; ++variable) {
            std::string text = *variable;
            if (!environment.contains(text.substr(0, text.find('=')))) {
                variables.push_back(text);
            }
        }
        for (const auto& [name, value] : environment) {
            if (!value.empty()) {
                variables.push_back(name + "=" + value);
            }
        }

        std::vector<std::string> line{QUINBO_BINARY};
        line.insert(line.end(), arguments.begin(), arguments.end());
        std::filesystem::path outPath = folder / "stdout";
        std::filesystem::path errPath = folder / "stderr";

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t child = 0;
        int failure = posix_spawn(&child, line[0].c_str(), &actions, nullptr, Pointers(line).data(),
                                  Pointers(variables).data());
        posix_spawn_file_actions_destroy(&actions);

        Outcome outcome;
        if (failure != 0) {
            ADD_FAILURE() << "cannot start " << line[0] << ": " << std::strerror(failure);
            return outcome;
        }
        int wait = 0;
        waitpid(child, &wait, 0);
        outcome.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
        outcome.out = ReadFile(outPath);
        outcome.err = ReadFile(errPath);
        return outcome;
    }

    // A fresh folder for this test, and the store file in it (not made by the test).
    std::filesystem::path folder;
    std::filesystem::path prefs;

private:
    // argv and envp views of the strings, ended by a null pointer.
    static std::vector<char*> Pointers(std::vector<std::string>& texts) {
        std::vector<char*> pointers;
        for (std::string& text : texts) {
            pointers.push_back(text.data());
        }
        pointers.push_back(nullptr);
        return pointers;
    }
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
    // Set, so that the Wayland client stays quiet when it finds no compositor.
    environment["XDG_RUNTIME_DIR"] = folder;
    Outcome run = Run({"--frames", "1", "--prefs", prefs}, environment);
    EXPECT_EQ(run.status, 1);
    ExpectOneErrorLine(run.err);
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(prefs));
}

INSTANTIATE_TEST_SUITE_P(
    Quinbo, NoDisplay,
    testing::Values(std::map<std::string, std::string>{{"SDL_VIDEODRIVER", "x11"}},
                    std::map<std::string, std::string>{{"SDL_VIDEODRIVER", ""}}),
    [](const auto& info) {
        return info.param.at("SDL_VIDEODRIVER").empty() ? "DriverLeftToSdl" : "X11Driver";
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
                         [](const testing::TestParamInfo<std::vector<std::string>>& info) {
                             std::string name;
                             for (const std::string& argument : info.param) {
                                 std::copy_if(
                                     argument.begin(), argument.end(), std::back_inserter(name),
                                     [](char c) {
                                         return std::isalnum(static_cast<unsigned char>(c));
                                     });
                             }
                             return name;
                         });

}  // namespace
