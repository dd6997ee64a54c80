// The sound mixer's library is loaded by the game once it opens sound, after the first frame of a
// window, and never by a run that nobody hears: a start does not wait for it and its codecs.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/QuinboRun.h"

namespace {

constexpr const char* MixerLibraryFile = "file=libSDL2_mixer-2.0.so.0 ";

struct RunCase {
    const char* name;
    std::vector<std::string> arguments;
    bool loadsTheMixer;
};

void PrintTo(const RunCase& run, std::ostream* out) {
    *out << run.name;
}

class MixerLoadedLate : public testing::TestWithParam<RunCase> {};

TEST_P(MixerLoadedLate, OnlyWhenSoundOpensNeverWithTheProgram) {
    const RunCase& run = GetParam();
    quinbo_run::TestFolder folder(std::string("mixer-") + run.name);
    std::vector<std::string> arguments = run.arguments;
    arguments.insert(arguments.end(), {"--prefs", (folder.GetPath() / "prefs.sqlite").string()});
    // The dynamic loader names each library it maps, and what asked for it.
    const quinbo_run::Outcome outcome =
        quinbo_run::Run(folder.GetPath(), arguments, {{"LD_DEBUG", "files"}});
    ASSERT_EQ(outcome.status, 0) << outcome.err;

    const std::size_t found = outcome.err.find(MixerLibraryFile);
    ASSERT_EQ(found != std::string::npos, run.loadsTheMixer) << outcome.err;
    if (run.loadsTheMixer) {
        const std::string line = outcome.err.substr(found, outcome.err.find('\n', found) - found);
        EXPECT_NE(line.find("dynamically loaded by"), std::string::npos) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, MixerLoadedLate,
    testing::Values(RunCase{"window", {"--frames", "2", "--seed", "1"}, true},
                    RunCase{"headless", {"--headless", "--frames", "10", "--seed", "1"}, false}),
    [](const testing::TestParamInfo<RunCase>& run) { return std::string(run.param.name); });

}  // namespace
