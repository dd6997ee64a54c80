// The seeded random player across the whole game, from the splash through the menu, matches and
// the win scene, with every invariant checked every frame. A menu quit ends the game as it ends
// the executable, and the game starts again on the same store. Release builds play 40,000 frames
// a seed, sanitized builds 6,000; QUINBO_FUZZ_FRAMES sets the frames of each seed
// (scripts/reliability.sh plays 125,000 a seed, a million in all).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "fuzz/GameInvariants.h"
#include "fuzz/RandomPlayer.h"
#include "host/store/SqliteStore.h"
#include "support/InProcessGame.h"
#include "support/MemoryStore.h"
#include "support/QuinboRun.h"

namespace {

constexpr int Seeds = 8;
#ifdef NDEBUG
constexpr long long FramesPerSeed = 40'000;
#else
constexpr long long FramesPerSeed = 6'000;
#endif

long long FramesToPlay() {
    const char* set = std::getenv("QUINBO_FUZZ_FRAMES");
    return set != nullptr ? std::atoll(set) : FramesPerSeed;
}

struct Outcome {
    PlayTally tally;
    // By build index: splash, menu, game, win.
    std::array<long long, 4> framesByScene{};
    long long frames = 0;
    long long games = 0;
    long long throws = 0;
    long long banks = 0;
    long long unpausedFrames = 0;
    long long sceneStarts = 0;
    long long faults = 0;
    std::vector<std::string> firstFaults;
};

Outcome PlayRandomly(Store& store, std::uint64_t seed, long long frames) {
    Outcome outcome;
    RandomPlayer player(seed);
    while (outcome.frames < frames) {
        // The wall clock goes on from where the last game left it.
        const auto playedMilliseconds = static_cast<std::int64_t>(
            static_cast<double>(outcome.frames) * InProcessGame::FrameSeconds * 1000.0);
        InProcessGame game(
            store, seed * 1000 + static_cast<std::uint64_t>(outcome.games), 0,
            LocalDateTime::FromMilliseconds(InProcessGame::StartOfPlay + playedMilliseconds));
        GameInvariants invariants(game.GetRunner());
        ++outcome.games;
        while (outcome.frames < frames && !game.IsQuitRequested()) {
            game.Step([&] {
                player.Play(game, invariants);
                return std::optional<int>();
            });
            invariants.AfterFrame();
            ++outcome.frames;
            int scene = game.GetRunner().GetActiveSceneIndex();
            if (scene >= 0 && scene < static_cast<int>(outcome.framesByScene.size())) {
                ++outcome.framesByScene[static_cast<std::size_t>(scene)];
            }
        }
        outcome.throws += invariants.GetThrows();
        outcome.banks += invariants.GetBanks();
        outcome.unpausedFrames += invariants.GetUnpausedFrames();
        outcome.sceneStarts += invariants.GetSceneStarts();
        outcome.faults += invariants.GetFaultCount();
        for (const std::string& fault : invariants.GetFaults()) {
            if (outcome.firstFaults.size() < GameInvariants::KeptFaults) {
                outcome.firstFaults.push_back(fault);
            }
        }
    }
    outcome.tally = player.GetTally();
    return outcome;
}

class RandomPlay : public testing::TestWithParam<int> {};

TEST_P(RandomPlay, KeepsEveryInvariantInEveryFrameOfEveryScene) {
    const std::uint64_t seed = static_cast<std::uint64_t>(GetParam());
    // Odd seeds play on a real store file, even ones on a store in memory.
    quinbo_run::TestFolder folder("fuzz-" + std::to_string(seed));
    std::unique_ptr<Store> store;
    if (seed % 2 == 1) {
        store = std::make_unique<SqliteStore>(folder.GetPath() / "prefs.sqlite");
    } else {
        store = std::make_unique<MemoryStore>();
    }
    Outcome outcome = PlayRandomly(*store, seed, FramesToPlay());

    const auto& scenes = outcome.framesByScene;
    std::printf(
        "seed %d: %lld frames (splash %lld, menu %lld, game %lld, win %lld), %lld games, %lld "
        "inputs, %lld typed, %lld adverts closed, %lld throws, %lld banks, %lld frames with no "
        "panel open, %lld scene starts, %lld faults\n",
        GetParam(), outcome.frames, scenes[0], scenes[1], scenes[2], scenes[3], outcome.games,
        outcome.tally.inputs, outcome.tally.typed, outcome.tally.advertsClosed, outcome.throws,
        outcome.banks, outcome.unpausedFrames, outcome.sceneStarts, outcome.faults);
    for (const std::string& fault : outcome.firstFaults) {
        ADD_FAILURE() << fault;
    }
    EXPECT_EQ(outcome.faults, 0);
    EXPECT_GT(outcome.throws, 0);
    EXPECT_GT(scenes[1], 0);
    EXPECT_GT(scenes[2], 0);
}

INSTANTIATE_TEST_SUITE_P(Fuzz, RandomPlay, testing::Range(1, Seeds + 1),
                         [](const testing::TestParamInfo<int>& test) {
                             return "Seed" + std::to_string(test.param);
                         });

}  // namespace
