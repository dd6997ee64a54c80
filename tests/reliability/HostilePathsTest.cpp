// The real game pointed at store paths that hold something that is not its store: a folder, a
// FIFO, a socket, a text file, another program's database, links. Nothing there is ever moved,
// opened for writing or replaced; --prefs stops with one line and status 2, and the user's own
// default path plays on in memory and says so once.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/PlaceIdentity.h"
#include "support/QuinboRun.h"

namespace {

namespace fs = std::filesystem;

// Counts newline characters, so a last line without one is not counted: "a\nb" gives 1.
int Lines(const std::string& text) {
    int count = 0;
    for (char c : text) {
        count += c == '\n' ? 1 : 0;
    }
    return count;
}

// A failed ASSERT returns from this function only; the caller goes on with the failure recorded.
// Opening a missing path is fine, since SQLite creates the file when the first statement writes to
// it.
void RunSql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// When make is called, the parent of path and the outside folder exist, but path itself does not.
// Making a FIFO, socket or link would fail if it did.
struct PathCase {
    const char* name;
    // Makes the place at `path`; `outside` is a folder beside the one that holds it.
    std::function<void(const fs::path& path, const fs::path& outside)> make;
};

std::vector<PathCase> Cases() {
    return {
        {"a folder with a file",
         [](const fs::path& path, const fs::path&) {
             fs::create_directory(path);
             std::ofstream(path / "inside") << "kept";
         }},
        {"a FIFO",
         [](const fs::path& path, const fs::path&) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"a socket",
         [](const fs::path& path, const fs::path&) {
             // Only bind creates the node at the path, and it outlives the descriptor, so the game
             // finds a socket that nobody listens on.
             const int socketFile = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
             // Stops only this lambda, not the test. The path must fit in sun_path, or the cut
             // name would be bound in place of the wanted one.
             ASSERT_EQ(bind(socketFile, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             close(socketFile);
         }},
        {"a text file", [](const fs::path& path,
                           const fs::path&) { std::ofstream(path) << "notes, not a store\n"; }},
        {"another program's database",
         [](const fs::path& path, const fs::path&) {
             // A well-formed SQLite file, so being able to open it as a database is not enough to
             // take it for a store.
             RunSql(path, "CREATE TABLE scores(player TEXT, points INTEGER);");
         }},
        {"a link to nothing outside",
         [](const fs::path& path, const fs::path& outside) {
             // The target does not exist. A plain create would follow the link and make the file
             // in the outside folder, which both tests look for afterwards.
             fs::create_symlink(outside / "nothing.sqlite", path);
         }},
        {"a link to a FIFO outside",
         [](const fs::path& path, const fs::path& outside) {
             ASSERT_EQ(mkfifo((outside / "fifo").c_str(), 0600), 0);
             fs::create_symlink(outside / "fifo", path);
         }},
    };
}

// Makes each case's place in a folder of its own; the folders, in the order of the cases.
std::vector<fs::path> MakePlaces(const fs::path& root, const std::vector<PathCase>& cases,
                                 const std::string& storeName) {
    std::vector<fs::path> places;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The store folder holds the place and nothing else, with outside as its sibling, so a
        // test can expect exactly one entry there after the run. For case 0 the place is 0/store/
        // plus storeName.
        const fs::path folder = root / std::to_string(i) / "store";
        fs::create_directories(folder);
        fs::create_directories(root / std::to_string(i) / "outside");
        cases[i].make(folder / storeName, root / std::to_string(i) / "outside");
        places.push_back(folder);
    }
    return places;
}

// Each place is described before and after its run, and the two descriptions must be equal. The
// folder is counted as well, because a journal or a moved copy beside the place would not change
// the place itself.
TEST(HostilePaths, PrefsNamingWhatIsNotAStoreStopsWithOneLineAndTouchesNothing) {
    quinbo_run::TestFolder root("hostile-paths");
    const std::vector<PathCase> cases = Cases();
    const std::vector<fs::path> places = MakePlaces(root.GetPath(), cases, "p.sqlite");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const fs::path place = places[i] / "p.sqlite";
        const std::string before = PlaceIdentity(place);
        const fs::path outside = root.GetPath() / std::to_string(i) / "outside";
        // The game runs in the root folder and gets the place by its path, so files it makes in
        // its working folder do not disturb the count.
        const quinbo_run::Outcome run =
            quinbo_run::Run(root.GetPath(), {"--headless", "--frames", "2", "--prefs", place});
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_EQ(Lines(run.err), 1) << run.err;
        EXPECT_TRUE(run.err.starts_with("quinbo: --prefs: ")) << run.err;
        EXPECT_NE(run.err.find("left it as it is"), std::string::npos) << run.err;
        EXPECT_EQ(PlaceIdentity(place), before);
        // Nothing beside it, nothing made through a link.
        EXPECT_EQ(std::distance(fs::directory_iterator(places[i]), fs::directory_iterator()), 1);
        // Asks for the link's target by its own path; in the cases without that link it holds
        // trivially.
        EXPECT_FALSE(fs::exists(outside / "nothing.sqlite"));
    }
}

// The same places as above, but reached without --prefs: only XDG_DATA_HOME leads the game to
// them. The expected end differs too, with status 0 and a played run in place of status 2.
TEST(HostilePaths, TheUsersOwnPathHoldingWhatIsNotAStorePlaysOnInMemoryAndSaysSoOnce) {
    quinbo_run::TestFolder root("hostile-default");
    const std::vector<PathCase> cases = Cases();
    // The preference folder is <XDG_DATA_HOME>/Quinbo/Quinbo.
    std::vector<fs::path> homes;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Each case has a home of its own, so one run cannot see another's place.
        const fs::path home = root.GetPath() / std::to_string(i) / "home";
        const fs::path folder = home / "Quinbo" / "Quinbo";
        fs::create_directories(folder);
        fs::create_directories(root.GetPath() / std::to_string(i) / "outside");
        cases[i].make(folder / "prefs.sqlite", root.GetPath() / std::to_string(i) / "outside");
        homes.push_back(home);
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const fs::path folder = homes[i] / "Quinbo" / "Quinbo";
        // The name prefs.sqlite must match the file the game looks for by default, or the run
        // would simply make a new store there.
        const std::string before = PlaceIdentity(folder / "prefs.sqlite");
        const quinbo_run::Outcome run =
            quinbo_run::Run(root.GetPath(), {"--headless", "--frames", "30", "--scene", "1"},
                            {{"XDG_DATA_HOME", homes[i].string()}});
        EXPECT_EQ(run.status, 0) << run.err;
        // Thirty frames run in scene 1, so a warning repeated on later frames would push the count
        // above one.
        EXPECT_EQ(Lines(run.err), 1) << run.err;
        EXPECT_NE(run.err.find("keeping preferences in memory"), std::string::npos) << run.err;
        EXPECT_EQ(PlaceIdentity(folder / "prefs.sqlite"), before);
        // One entry means that no journal, new store or moved copy was left beside the place.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
        EXPECT_FALSE(fs::exists(root.GetPath() / std::to_string(i) / "outside" / "nothing.sqlite"));
    }
}

}  // namespace
