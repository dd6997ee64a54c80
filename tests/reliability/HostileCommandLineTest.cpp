// The real game given command lines and scripts that a hostile tester would: values with line
// breaks, terminal escapes and 100 kB of text, scripts that are folders, FIFOs, sockets, huge or
// sparse files. Each run must end with status 2 and one line of at most a few hundred printable
// bytes on standard error, before any store is made; none may block, abort or print twice.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/QuinboRun.h"

namespace {

namespace fs = std::filesystem;

// A row of the table: the test calls make first, then runs the game in the same folder with
// arguments added behind its own base options.
struct HostileLine {
    const char* name;
    std::vector<std::string> arguments;
    // Makes what the arguments name in the run's folder; may be empty.
    std::function<void(const fs::path& folder)> make;
};

// The temporary stream closes at the end of the statement, so the whole text is in the file on
// return. Binary mode keeps "\r\n" and escape bytes as given.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<HostileLine> Cases() {
    // The long-line case captures this by value, because its make runs after Cases has returned.
    const std::string huge(100000, 'x');
    return {
        {"a newline in a value", {"--frames", "1\n2"}, {}},
        {"a terminal escape in a value", {"--frames", "\x1b[2J\x1b]0;owned\x07"}, {}},
        {"100 kB in a value", {"--frames", huge}, {}},
        {"an unknown option with a newline", {"--bo\ngus"}, {}},
        {"an unknown key of 100 kB", {"--set", huge + "=1"}, {}},
        {"frames -0", {"--frames", "-0"}, {}},
        {"scene -0", {"--scene", "-0"}, {}},
        {"seed -0", {"--seed", "-0"}, {}},
        {"a script that is a folder",
         {"--script", "folder.qscript"},
         [](const fs::path& folder) { fs::create_directory(folder / "folder.qscript"); }},
        {"a script that is a FIFO",
         {"--script", "fifo.qscript"},
         [](const fs::path& folder) { mkfifo((folder / "fifo.qscript").c_str(), 0600); }},
        {"a script that is a link to a FIFO",
         {"--script", "link.qscript"},
         [](const fs::path& folder) {
             // Opening a FIFO for reading waits for a writer, and none ever comes here, so a game
             // that opened it plainly would hang. The link adds the need to judge the target and
             // not the link.
             mkfifo((folder / "fifo").c_str(), 0600);
             fs::create_symlink(folder / "fifo", folder / "link.qscript");
         }},
        {"a script that is a socket",
         {"--script", "s.qscript"},
         [](const fs::path& folder) {
             const int socketFile = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             // The address starts zeroed and at most size minus one bytes are copied, so the path
             // stays terminated.
             std::strncpy(address.sun_path, (folder / "s.qscript").c_str(),
                          sizeof address.sun_path - 1);
             bind(socketFile, reinterpret_cast<sockaddr*>(&address), sizeof address);
             // Closing the descriptor does not remove the node that bind made, so the socket is
             // still in the folder when the game runs.
             close(socketFile);
         }},
        {"a script one byte over the limit",
         {"--script", "big.qscript"},
         [](const fs::path& folder) {
             // 1 << 20 is 1048576, so the file holds 1048577 bytes, all on one line without an
             // end.
             WriteText(folder / "big.qscript", std::string((1 << 20) + 1, '#'));
         }},
        {"a sparse script of 90 MB",
         {"--script", "sparse.qscript"},
         [](const fs::path& folder) {
             WriteText(folder / "sparse.qscript", "frames 1\n");
             // Grows the 9 bytes written above to 94371840; the added part reads as zeros and
             // takes next to no disk space where the file system supports holes.
             fs::resize_file(folder / "sparse.qscript", 90u << 20);
         }},
        {"a script line of 100 kB",
         {"--script", "long.qscript"},
         [huge](const fs::path& folder) { WriteText(folder / "long.qscript", huge + "\n"); }},
        {"a script line with escapes",
         {"--script", "escape.qscript"},
         [](const fs::path& folder) {
             // The escapes stand in the second line, so a message that quoted it raw would fail
             // the check for control bytes.
             WriteText(folder / "escape.qscript", "frames 1\n\x1b[2J\x1b[31mjump now\r\n");
         }},
    };
}

TEST(HostileCommandLine, EveryBadLineOrScriptEndsWithStatusTwoAndOneShortPrintableLine) {
    quinbo_run::TestFolder root("hostile-command-line");
    const std::vector<HostileLine> cases = Cases();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const fs::path folder = root.GetPath() / std::to_string(i);
        fs::create_directory(folder);
        // Calling an empty std::function throws, so cases that need no file are skipped here.
        if (cases[i].make) {
            cases[i].make(folder);
        }
        // The case's arguments go last, so a case about --frames gives that option twice, first as
        // 5 and then with the hostile value.
        std::vector<std::string> arguments{"--headless", "--frames", "5", "--prefs", "p.sqlite"};
        arguments.insert(arguments.end(), cases[i].arguments.begin(), cases[i].arguments.end());
        const quinbo_run::Outcome run = quinbo_run::Run(folder, arguments);
        // Keeps a failure report short even if the game echoed 100 kB.
        const std::string shown = run.err.substr(0, 300);
        EXPECT_EQ(run.status, 2) << shown;
        ASSERT_FALSE(run.err.empty());
        EXPECT_TRUE(run.err.starts_with("quinbo: ")) << shown;
        // Together with the check of the last byte this means exactly one complete line.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << shown;
        EXPECT_TRUE(run.err.ends_with("\n")) << shown;
        EXPECT_LE(run.err.size(), 400u) << shown;
        // The final newline is itself below 0x20, so it is cut off before the scan.
        const std::string line = run.err.substr(0, run.err.size() - 1);
        EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char c) {
            // Without the cast, bytes from 0x80 up would be negative where char is signed and
            // would count as control bytes.
            return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
        })) << shown;
        // Refused before the game starts.
        EXPECT_FALSE(fs::exists(folder / "p.sqlite"));
    }
}

}  // namespace
