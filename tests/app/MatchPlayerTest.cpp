// The built-in player makes best play's moves through a finger's taps: in whole one-player
// matches on real physics, every throw after a turn's first is made with exactly the dice that
// the engine's best choice kept from the throw before, also when a die to keep lay hidden behind
// another one from the camera (a tap there moves the one in front).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/drivers/MatchPlayer.h"
#include "app/observers/MatchView.h"
#include "host/strategy/StrategyFile.h"
#include "platform/PreferenceKeys.h"
#include "rules/BestPlay.h"
#include "rules/StrategyTable.h"
#include "scenes/LevelLoader.h"
#include "support/InProcessGame.h"
#include "support/MemoryStore.h"
#include "support/SharedBestPlayTable.h"

namespace {

// A match of one player takes about two minutes of play; one that takes thirty is stuck.
constexpr int FramesLimit = 30 * 60 * 60;

struct Throws {
    int made = 0;
    int keptOtherwise = 0;
};

// Plays the match of that seed; every Roll after a turn's first is checked against the keep the
// engine chose for the throw at rest before it.
Throws PlayMatch(std::uint64_t seed, const std::filesystem::path& cacheFile,
                 const StrategyTable& table) {
    MemoryStore store;
    store.SetInt(PrefKey::NbPlayers, 1);
    InProcessGame game(store, seed, SceneIndex::Game);
    SceneRunner& runner = game.GetRunner();
    runner.GetBackgroundBestPlay().Prepare([cacheFile] { return cacheFile; }, 4, true);
    MatchPlayer player(runner, game.GetInput());
    Throws throws;
    std::optional<std::array<bool, 5>> best;
    for (int frame = 0; frame < FramesLimit; ++frame) {
        std::optional<MatchView> match = MatchView::Find(runner);
        if (match && match->GetTurnCount() == 14) {
            break;
        }
        // The scene is set up in the first frames.
        if (!match) {
            game.Step();
            continue;
        }
        const std::array<DieView, 5> dice = match->GetDice();
        const bool atRest = !match->IsThrowInProgress() && match->GetThrowCount() > 0 &&
                            std::all_of(dice.begin(), dice.end(), [](const DieView& die) {
                                return die.stopped && !die.travelling;
                            });
        if (atRest && !best) {
            const std::vector<PlayChoice> choices =
                BestPlay(table, match->GetActiveRecord())
                    .Choices(match->GetFaces(), 3 - match->GetThrowCount());
            if (!choices.empty() && !choices.front().banks) {
                best = choices.front().keptDice;
            }
        }
        const bool rolling = match->IsThrowInProgress();
        const Outcome acted = player.Act(*match);
        EXPECT_TRUE(acted.IsOk()) << (acted.IsOk() ? "" : acted.GetFault().message);
        if (!rolling && match->IsThrowInProgress() && match->GetThrowCount() > 1) {
            ++throws.made;
            std::array<bool, 5> kept{};
            const std::array<DieView, 5> thrown = match->GetDice();
            for (std::size_t i = 0; i < kept.size(); ++i) {
                kept[i] = thrown[i].onStand;
            }
            throws.keptOtherwise += best && kept == *best ? 0 : 1;
        }
        if (match->IsThrowInProgress() || match->GetThrowCount() == 0) {
            best.reset();
        }
        game.Step();
    }
    return throws;
}

TEST(MatchPlayer, EveryThrowIsMadeWithTheDiceBestPlayKeeps) {
    const std::filesystem::path cacheFile = quinbo_run::SharedBestPlayTable();
    BackgroundBestPlay source;
    source.Prepare([cacheFile] { return cacheFile; }, 4, true);
    ASSERT_TRUE(source.WaitUntilReady());
    StrategyTable table;
    ASSERT_TRUE(LoadStrategyTable(cacheFile, table));
    // Seeds whose matches hide a die to keep behind another at least once; the sanitized build,
    // some twenty times slower, plays the first.
#ifdef NDEBUG
    const std::vector<std::uint64_t> seeds{1, 2};
#else
    const std::vector<std::uint64_t> seeds{1};
#endif
    for (std::uint64_t seed : seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Throws throws = PlayMatch(seed, cacheFile, table);
        EXPECT_GT(throws.made, 13);
        EXPECT_EQ(throws.keptOtherwise, 0) << "of " << throws.made << " throws";
    }
}

}  // namespace
