// The real game playing a whole match on a store whose disk is full: it says so once, plays on
// with what it writes kept in memory (the match costs its life, the win scene shows this match's
// winner), and the file keeps what it held. The disk is a small one of a child process's own, in
// a mount namespace no other process sees.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/observers/JsonReader.h"
#include "host/store/SqliteStore.h"
#include "platform/PreferenceKeys.h"
#include "support/QuinboRun.h"

namespace {

namespace fs = std::filesystem;

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// What the child saw: the run's output, and the file's values after it.
struct FullDiskRun {
    int status = -1;
    std::string err;
    int livesOnFile = -1;
    std::string winnerOnFile;
};

TEST(FullDisk, AMatchOnAFullDiskPlaysOnInMemoryAndSaysSoOnce) {
    quinbo_run::TestFolder folder("full-disk");
    const fs::path disk = folder.GetPath() / "disk";
    fs::create_directory(disk);
    const fs::path results = folder.GetPath() / "results";
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0) {
            _exit(77);
        }
        {
            SqliteStore store(disk / "p.sqlite");
            for (const Preference& preference : AllPreferences) {
                if (preference.kind == PreferenceKind::Integer) {
                    store.SetInt(preference.key, preference.firstRunInteger);
                } else {
                    store.SetString(preference.key, preference.firstRunText);
                }
            }
            store.SetInt(PrefKey::NbPlayers, 1);
            store.SetInt(PrefKey::NbLives, 5);
            store.SetString(PrefKey::PlayerOneName, "Ann");
            store.SetString(PrefKey::WinnerName, "Old");
            store.SetInt(PrefKey::WinnerScore, 1);
            store.SetInt(PrefKey::HighScore, 1);
        }
        {
            std::ofstream fill(disk / "filler", std::ios::binary);
            const std::string block(4096, 'f');
            while (fill.write(block.data(), static_cast<std::streamsize>(block.size()))) {
            }
        }
        const quinbo_run::Outcome run = quinbo_run::Run(
            folder.GetPath(), {"--headless", "--seed", "5", "--autoplay", "--prefs",
                               (disk / "p.sqlite").string(), "--dump-state", "out.json"});
        const SqliteStore after(disk / "p.sqlite");
        std::ofstream out(results, std::ios::binary);
        out << run.status << '\n'
            << after.GetInt(PrefKey::NbLives) << '\n'
            << after.GetString(PrefKey::WinnerName) << '\n'
            << run.err;
        out.close();
        umount(disk.c_str());
        _exit(out ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) {
        GTEST_SKIP() << "cannot mount a small disk of the test's own";
    }
    ASSERT_EQ(WEXITSTATUS(status), 0);

    FullDiskRun run;
    std::ifstream in(results, std::ios::binary);
    std::string line;
    std::getline(in, line);
    run.status = std::stoi(line);
    std::getline(in, line);
    run.livesOnFile = std::stoi(line);
    std::getline(in, run.winnerOnFile);
    run.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Count(run.err, "quinbo: store: "), 1) << run.err;
    EXPECT_EQ(Count(run.err, "cannot write to the store"), 1) << run.err;
    const Result<JsonValue> dump =
        JsonValue::Parse(quinbo_run::ReadFile(folder.GetPath() / "out.json"));
    ASSERT_TRUE(dump.IsOk()) << dump.GetFault().message;
    // The game saw its own writes: a life spent, this match's winner shown and kept.
    EXPECT_EQ((*dump)["preferences"][PrefKey::NbLives].AsInt(), 4);
    EXPECT_EQ((*dump)["preferences"][PrefKey::WinnerName].AsString(), "Ann");
    EXPECT_GT((*dump)["preferences"][PrefKey::WinnerScore].AsInt(), 1);
    EXPECT_EQ((*dump)["preferences"][PrefKey::HighScore].AsInt(),
              (*dump)["preferences"][PrefKey::WinnerScore].AsInt());
    // The file kept what it held.
    EXPECT_EQ(run.livesOnFile, 5);
    EXPECT_EQ(run.winnerOnFile, "Old");
}

}  // namespace
