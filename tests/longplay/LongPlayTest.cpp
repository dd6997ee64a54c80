// Long play: one game process, started once, plays match after match with the built-in match
// player, from the menu's play control (or the advert's when no life is left) through the win
// scene back to the menu, on a real store file. After every match the scene holds the same
// objects as after the first, the records hold a finished match, and resident memory stays
// flat. Release builds play 40 matches, sanitized builds 3; QUINBO_LONG_PLAY_MATCHES sets the
// count (scripts/reliability.sh plays a thousand).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "app/drivers/MatchPlayer.h"
#include "app/observers/MatchView.h"
#include "host/store/SqliteStore.h"
#include "lives/Life.h"
#include "platform/Button.h"
#include "platform/PreferenceKeys.h"
#include "scenes/LevelLoader.h"
#include "support/InProcessGame.h"
#include "support/QuinboRun.h"

namespace {

#ifdef NDEBUG
constexpr int DefaultMatches = 40;
#else
constexpr int DefaultMatches = 3;
#endif
// A match of one player with the built-in player's pauses takes about three minutes of play; one
// that takes thirty is stuck.
constexpr long long FramesLimitPerMatch = 30 * 60 * 60;
// Growth of resident memory allowed between the end of the first tenth of the matches and the
// end of the last, once there are enough matches to tell growth from noise.
constexpr long long AllowedGrowthKiB = 8 * 1024;
constexpr int MatchesToJudgeGrowth = 100;

int MatchesToPlay() {
    const char* set = std::getenv("QUINBO_LONG_PLAY_MATCHES");
    return set != nullptr ? std::atoi(set) : DefaultMatches;
}

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM"); 0 where there is none.
long long StatusKiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field + ":")) {
            return std::atoll(line.c_str() + field.size() + 1);
        }
    }
    return 0;
}

// The menu's way into a match: the play control, or the advert's when no life is left.
Button* MenuControl(SceneRunner& runner) {
    for (SceneObject* object : runner.GetObjects()) {
        const Life* lives = object->GetComponent<Life>();
        if (lives == nullptr) {
            continue;
        }
        for (SceneObject* control : {lives->playGame, lives->playAds}) {
            Button* button = control != nullptr && control->IsActive()
                                 ? control->GetComponentInChildren<Button>()
                                 : nullptr;
            if (button != nullptr && button->IsInteractable()) {
                return button;
            }
        }
    }
    return nullptr;
}

class LongPlay : public testing::Test {
protected:
    // Runs frames until the next match has been played and the menu is back; false when it got
    // stuck.
    bool PlayOneMatch(InProcessGame& game, std::string& error) {
        SceneRunner& runner = game.GetRunner();
        std::optional<MatchPlayer> player;
        bool played = false;
        double lookAt = runner.GetFrameClock().GetUnscaledTime() + LookSeconds;
        // The step ends with 0 once a match was played and the menu is back, 1 when stuck.
        auto play = [&]() -> std::optional<int> {
            const int scene = runner.GetActiveSceneIndex();
            const double now = runner.GetFrameClock().GetUnscaledTime();
            if (scene == SceneIndex::Game) {
                played = true;
                if (std::optional<MatchView> match = MatchView::Find(runner)) {
                    if (!player) {
                        player.emplace(runner, game.GetInput());
                    }
                    if (Outcome acted = player->Act(*match); !acted.IsOk()) {
                        error = acted.GetFault().message;
                        return 1;
                    }
                }
            } else if (scene == SceneIndex::Menu && played) {
                return 0;
            } else if (scene == SceneIndex::Menu && now >= lookAt &&
                       !runner.GetHouseAdvert().IsShowing()) {
                if (Button* control = MenuControl(runner)) {
                    game.GetInput().Press(*control);
                }
                lookAt = now + LookSeconds;
            }
            return std::nullopt;
        };
        for (long long frame = 0; frame < FramesLimitPerMatch; ++frame) {
            if (std::optional<int> end = game.Step(play)) {
                return *end == 0;
            }
        }
        error = "no match played in " + std::to_string(FramesLimitPerMatch) + " frames";
        return false;
    }

    static constexpr double LookSeconds = 0.6;
    quinbo_run::TestFolder folder{"long-play"};
};

TEST_F(LongPlay, MatchAfterMatchInOneProcessKeepsTheSceneAndMemoryFlat) {
    const int matches = MatchesToPlay();
    SqliteStore store(folder.GetPath() / "prefs.sqlite");
    store.SetInt(PrefKey::NbPlayers, 1);
    InProcessGame game(store, 20251223);
    // The splash opens the menu by itself.
    game.RunFrames(5 * 60);
    ASSERT_EQ(game.GetRunner().GetActiveSceneIndex(), SceneIndex::Menu);

    std::size_t objectsAtMenu = 0;
    long long rssAfterFirstTenth = 0;
    long long rssAfterFirst = 0;
    for (int match = 1; match <= matches; ++match) {
        std::string error;
        ASSERT_TRUE(PlayOneMatch(game, error)) << "match " << match << ": " << error;
        // The win scene wrote the winner; the records hold the finished match.
        ASSERT_GT(store.GetInt(PrefKey::WinnerScore), 0) << "match " << match;
        const DataManager::ScoresData* records = MatchView::FindRecords(game.GetRunner());
        ASSERT_NE(records, nullptr);
        ASSERT_TRUE((*records)[0].has_value());
        for (const auto& [key, score] : *(*records)[0]) {
            EXPECT_FALSE(score.empty()) << "match " << match << ": " << key;
        }
        // Each scene swap removes all the objects of the scene it replaces.
        const std::size_t objects = game.GetRunner().GetObjects().size();
        if (match == 1) {
            objectsAtMenu = objects;
            rssAfterFirst = StatusKiB("VmRSS");
        }
        EXPECT_EQ(objects, objectsAtMenu) << "match " << match;
        if (match == std::max(1, matches / 10)) {
            rssAfterFirstTenth = StatusKiB("VmRSS");
        }
        if (match % 100 == 0 || match == matches) {
            std::printf(
                "match %d: frame %lld, %zu objects at the menu, VmRSS %lld KiB, VmHWM %lld "
                "KiB\n",
                match, game.GetRunner().GetFrameClock().GetFrameCount(), objects,
                StatusKiB("VmRSS"), StatusKiB("VmHWM"));
            std::fflush(stdout);
        }
    }
    const long long rssAtEnd = StatusKiB("VmRSS");
    std::printf(
        "%d matches, %lld frames: VmRSS after the first %lld KiB, after the first tenth "
        "%lld KiB, at the end %lld KiB; VmHWM %lld KiB\n",
        matches, game.GetRunner().GetFrameClock().GetFrameCount(), rssAfterFirst,
        rssAfterFirstTenth, rssAtEnd, StatusKiB("VmHWM"));
    if (matches >= MatchesToJudgeGrowth) {
        EXPECT_LE(rssAtEnd - rssAfterFirstTenth, AllowedGrowthKiB);
    }
}

}  // namespace
