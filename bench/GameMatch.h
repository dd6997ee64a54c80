// GameMatch: the game scene as authored, for four players, run by a real scene host on real
// Bullet, with the few moves the benchmarks need: throw and wait for the dice, pick the first free
// category of the player on turn, send dice to the stands.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "authoring/GameScene.h"
#include "dice/Dice.h"
#include "dice/DicesLogic.h"
#include "host/scene/SceneRunner.h"
#include "match/GameManager.h"
#include "match/WallIcons.h"
#include "platform/PreferenceKeys.h"
#include "platform/SceneObject.h"
#include "rules/DataManager.h"
#include "rules/PlayersLogic.h"
#include "support/MemoryStore.h"

namespace bench {

inline constexpr float Frame = 1.0f / 60.0f;
// The thirteen categories a player fills, in the wall's order.
inline constexpr std::array<std::string_view, 13> Categories{
    "one",   "two",       "three", "four",  "five",   "six",   "brelan",
    "carre", "fullhouse", "small", "large", "chance", "quinbo"};

class GameMatch {
public:
    explicit GameMatch(std::uint64_t seed = 1) : runner(store, seed) {
        store.SetInt(PrefKey::NbPlayers, 4);
        runner.RegisterScene(GameSceneIndex, BuildGameScene);
        runner.LoadScene(GameSceneIndex);
        runner.RunFrame(Frame);
        SceneObject& controller = *runner.FindObject("GameManager");
        gm = controller.GetComponent<GameManager>();
        dl = controller.GetComponent<DicesLogic>();
        pl = controller.GetComponent<PlayersLogic>();
        dm = gm->dm;
    }

    // Runs frames (each passed to `frame`, which runs it) until the condition holds; false when
    // it still does not after that much game time.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds,
                  const std::function<void()>& frame = {}) {
        for (float t = 0; t < maxSeconds; t += Frame) {
            if (done()) {
                return true;
            }
            if (frame) {
                frame();
            } else {
                runner.RunFrame(Frame);
            }
        }
        return done();
    }

    // Presses Roll once the controller allows it; false when it never does.
    bool Roll() {
        if (!RunUntil([this] { return gm->CanRoll(); }, 10.0f)) {
            return false;
        }
        dl->SetRoll();
        return true;
    }
    bool IsThrowRead() const { return !gm->GetActiveRoll() && dl->IsDicesAllStopped(); }

    // Taps the icon of the first category the player on turn has not filled; false when none.
    bool PickFreeCategory() {
        const int player = gm->GetActivePlayer();
        for (std::size_t i = 0; i < Categories.size(); ++i) {
            if (dm->GetScoreForOnePlayerForOneKey(player, Categories[i]).empty()) {
                gm->wallIcons[i]->OnTap();
                return gm->CanBank();
            }
        }
        return false;
    }

    MemoryStore store;
    SceneRunner runner;
    GameManager* gm = nullptr;
    DicesLogic* dl = nullptr;
    PlayersLogic* pl = nullptr;
    DataManager* dm = nullptr;
};

}  // namespace bench
