// Throws on the match's own table, as the game makes them: Roll pressed, the dice left to land,
// now and then a die kept on a stand, and after the third throw a category banked, match after
// match. Every throw must be read within ten simulated seconds of the press, with every die that
// is not on a stand lying on the board with a face read: none lost. Ten shards of the throws run
// side by side; Release builds throw 2,000 per shard, sanitized builds 60, and
// QUINBO_THROWS_PER_SHARD sets the count (scripts/reliability.sh throws a hundred thousand).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/observers/MatchView.h"
#include "authoring/GameTable.h"
#include "platform/Button.h"
#include "platform/PreferenceKeys.h"
#include "scenes/LevelLoader.h"
#include "support/InProcessGame.h"
#include "support/MemoryStore.h"

namespace {

constexpr int Shards = 10;
#ifdef NDEBUG
constexpr long long DefaultThrowsPerShard = 2'000;
#else
constexpr long long DefaultThrowsPerShard = 60;
#endif
constexpr double SettleLimitSeconds = 10.0;
constexpr int SettleLimitFrames = static_cast<int>(SettleLimitSeconds * 60);
constexpr std::array<std::string_view, 13> Categories{
    "one",   "two",       "three", "four",  "five",   "six",   "brelan",
    "carre", "fullhouse", "small", "large", "chance", "quinbo"};

// Each die as the rules see it, with its face and place.
std::string DiceText(const MatchView& match) {
    std::string text;
    for (const DieView& die : match.GetDice()) {
        text += std::string(" [") + (die.stopped ? "rest" : "moving") +
                (die.onStand ? " stand" : "") + (die.travelling ? " travelling" : "") + " face " +
                std::to_string(die.value) + " at " + std::to_string(die.position.x) + " " +
                std::to_string(die.position.y) + " " + std::to_string(die.position.z) + "]";
    }
    return text;
}

long long ThrowsPerShard() {
    const char* set = std::getenv("QUINBO_THROWS_PER_SHARD");
    return set != nullptr ? std::atoll(set) : DefaultThrowsPerShard;
}

struct Figures {
    long long throws = 0;
    long long matches = 0;
    long long diceRead = 0;
    long long keptOnStands = 0;
    std::vector<int> settleFrames;
};

class PhysicsThrows : public testing::TestWithParam<int> {
protected:
    PhysicsThrows() { store.SetInt(PrefKey::NbPlayers, 1); }

    std::optional<MatchView> Match() { return MatchView::Find(game->GetRunner()); }

    // Frames until the condition holds; false when it did not within the limit.
    template <class Condition>
    bool RunUntil(Condition condition, int limitFrames) {
        for (int frame = 0; frame < limitFrames; ++frame) {
            if (std::optional<MatchView> match = Match(); match && condition(*match)) {
                return true;
            }
            game->Step();
        }
        std::optional<MatchView> match = Match();
        return match && condition(*match);
    }

    // Selects the first free category and banks the throw; starts a new match after the last.
    void Bank() {
        MatchView match = *Match();
        for (std::string_view key : Categories) {
            if (match.IsCategoryFree(key)) {
                game->GetInput().Tap(*match.FindIcon(key));
                break;
            }
        }
        // A five of a kind holds the buttons for a second.
        ASSERT_TRUE(RunUntil([](const MatchView& m) { return m.IsBankPressable(); }, 2 * 60))
            << "Bank was not pressable with \"" << Match()->GetSelectedKey() << "\" selected";
        ASSERT_TRUE(game->GetInput().Press(Match()->GetBankButton()));
        game->RunFrames(1);
        const std::vector<int>& loads = game->GetRunner().GetRequestedLoads();
        if (std::ranges::find(loads, SceneIndex::Win) != loads.end()) {
            ++figures.matches;
            game.reset();
            game.emplace(store,
                         static_cast<std::uint64_t>(GetParam()) * 7919 +
                             static_cast<std::uint64_t>(figures.matches),
                         SceneIndex::Game);
            game->RunFrames(2);
        }
    }

    // Sends a random die at rest to a stand, or back from one, and waits for its trip.
    void MaybeKeepADie(std::mt19937& random) {
        if (std::uniform_int_distribution<int>(0, 3)(random) != 0) {
            return;
        }
        const int die = std::uniform_int_distribution<int>(0, 4)(random);
        game->GetInput().Tap(Match()->GetDieObject(die));
        ASSERT_TRUE(RunUntil(
            [](const MatchView& m) {
                std::array<DieView, 5> dice = m.GetDice();
                return std::ranges::none_of(dice, [](const DieView& d) { return d.travelling; });
            },
            SettleLimitFrames))
            << "a die is still on its way";
        ++figures.keptOnStands;
    }

    void ThrowOnce(std::mt19937& random) {
        if (Match()->GetThrowCount() == 3 ||
            std::ranges::all_of(Match()->GetDice(), [](const DieView& d) { return d.onStand; })) {
            ASSERT_NO_FATAL_FAILURE(Bank());
        } else if (Match()->GetThrowCount() > 0) {
            ASSERT_NO_FATAL_FAILURE(MaybeKeepADie(random));
        }
        ASSERT_TRUE(
            RunUntil([](const MatchView& m) { return m.IsRollPressable(); }, SettleLimitFrames))
            << "Roll never became pressable";
        const int before = Match()->GetThrowCount();
        ASSERT_TRUE(game->GetInput().Press(Match()->GetRollButton()));
        ASSERT_EQ(Match()->GetThrowCount(), before + 1);

        int frames = 0;
        for (; frames <= SettleLimitFrames && Match()->IsThrowInProgress(); ++frames) {
            game->Step();
        }
        ASSERT_FALSE(Match()->IsThrowInProgress())
            << "throw " << figures.throws + 1 << " still rolling after " << SettleLimitSeconds
            << " s:" << DiceText(*Match());
        figures.settleFrames.push_back(frames);
        ++figures.throws;
        int i = 0;
        for (const DieView& die : Match()->GetDice()) {
            if (die.onStand) {
                continue;
            }
            ++figures.diceRead;
            const Vec3& at = die.position;
            EXPECT_TRUE(die.value >= 1 && die.value <= 6 && at.x >= BoardLeft &&
                        at.x <= BoardRight && at.z >= BoardFront && at.z <= BoardBack &&
                        at.y > BoardTop && at.y < BoardTop + 1.0f)
                << "throw " << figures.throws << ", die " << i << ": face " << die.value << " at "
                << at.x << ", " << at.y << ", " << at.z;
            ++i;
        }
    }

    void ThrowMany(long long throws) {
        game.emplace(store, static_cast<std::uint64_t>(GetParam()), SceneIndex::Game);
        game->RunFrames(2);
        std::mt19937 random(static_cast<std::uint32_t>(GetParam()));
        while (figures.throws < throws && !HasFailure()) {
            ASSERT_NO_FATAL_FAILURE(ThrowOnce(random));
        }
    }

    MemoryStore store;
    std::optional<InProcessGame> game;
    Figures figures;
};

// The seventeenth throw of shard 8 once left a die jittering against the board's wall just above
// the sleep speeds: it never slept, the throw was never read and the match hung. Whatever the
// size of the run, that throw is made.
class StuckThrow : public PhysicsThrows {};

TEST_P(StuckThrow, ADieJitteringAgainstTheWallStillComesToRest) {
    ASSERT_NO_FATAL_FAILURE(ThrowMany(17));
}

INSTANTIATE_TEST_SUITE_P(Physics, StuckThrow, testing::Values(8));

TEST_P(PhysicsThrows, EveryThrowSettlesWithinTenSecondsOnTheBoard) {
    ASSERT_NO_FATAL_FAILURE(ThrowMany(ThrowsPerShard()));

    std::vector<int> frames = figures.settleFrames;
    std::sort(frames.begin(), frames.end());
    auto seconds = [&](double share) {
        std::size_t at = static_cast<std::size_t>(share * static_cast<double>(frames.size() - 1));
        return frames[at] * static_cast<double>(InProcessGame::FrameSeconds);
    };
    double sum = 0;
    for (int f : frames) {
        sum += f * static_cast<double>(InProcessGame::FrameSeconds);
    }
    std::printf(
        "shard %d: %lld throws in %lld finished matches, %lld dice read, %lld dice moved to or "
        "from a stand; seconds to the read: mean %.3f, median %.3f, 99th percentile %.3f, "
        "longest %.3f\n",
        GetParam(), figures.throws, figures.matches, figures.diceRead, figures.keptOnStands,
        sum / static_cast<double>(frames.size()), seconds(0.5), seconds(0.99), seconds(1.0));
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsThrows, testing::Range(1, Shards + 1),
                         [](const testing::TestParamInfo<int>& test) {
                             return "Shard" + std::to_string(test.param);
                         });

}  // namespace
