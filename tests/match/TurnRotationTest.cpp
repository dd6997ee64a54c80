// Handing the turn on after a bank: the labels, the announcement, the round counter, and the
// wall rebuilt for the player now on turn.
#include <gtest/gtest.h>

#include <string>

#include "dice/DicesLogic.h"
#include "match/GameManager.h"
#include "match/MatchScene.h"
#include "match/WallIcons.h"
#include "platform/AnimationPlayer.h"
#include "platform/PreferenceKeys.h"
#include "platform/TextLabel.h"
#include "rules/DataManager.h"

namespace match_test {
namespace {

constexpr Color White{255, 255, 255, 255};
// A player who has banked gets this grey and size 5.2, not the 180 grey and size 3 that waiting
// players have at set-up.
constexpr Color Grey{166, 170, 178, 255};

TEST(TurnRotation, TheTurnPassesInSeatOrderWithTheRoundCountedAtPlayerZero) {
    // Next and round are the seat on turn and the round counter after the given number of banks.
    // Announced is null where no announcement may appear.
    struct Rotation {
        int players;
        int banks;
        int next;
        int round;
        const char* announced;
    };
    // The round goes up when the turn comes back to player 0. Three players are still in round 1
    // after one bank and in round 2 after three; a lone player starts a new round with each bank.
    const Rotation rotations[] = {
        {1, 1, 0, 2, nullptr},
        {2, 1, 1, 1, "<smallcaps>Name 2's\nturn</smallcaps>"},
        {2, 2, 0, 2, "<smallcaps>Name 1's\nturn</smallcaps>"},
        {3, 1, 1, 1, "<smallcaps>Name 2's\nturn</smallcaps>"},
        {3, 3, 0, 2, "<smallcaps>Name 1's\nturn</smallcaps>"},
    };
    for (const Rotation& r : rotations) {
        SCOPED_TRACE(std::to_string(r.players) + " players, " + std::to_string(r.banks) + " banks");
        MatchScene scene;
        scene.store.SetInt(PrefKey::NbPlayers, r.players);
        scene.Load();
        int banker = 0;
        for (int b = 0; b < r.banks; ++b) {
            if (b > 0) {
                // Lets the last announcement run out, so that the one checked below belongs to the
                // last bank.
                scene.RunSeconds(3.5);
            }
            // Has to be read before the bank, which moves the turn on at once.
            banker = scene.gm->GetActivePlayer();
            scene.BankCategory("chance", {1, 2, 3, 4, 6});
        }
        EXPECT_EQ(scene.gm->GetActivePlayer(), r.next);
        EXPECT_EQ(scene.gm->GetTurnCount(), r.round);
        EXPECT_EQ(scene.PlayerLabel(r.next).color, White);
        EXPECT_EQ(scene.PlayerLabel(r.next).fontSize, 6.0f);
        // A lone player is banker and next at the same time, and the label must then stay white
        // and large.
        if (r.players > 1) {
            EXPECT_EQ(scene.PlayerLabel(banker).color, Grey);
            EXPECT_EQ(scene.PlayerLabel(banker).fontSize, 5.2f);
        }
        // The new player starts without throws and without a choice; a selection left over could
        // otherwise be banked for the wrong player.
        EXPECT_EQ(scene.dl->GetRollCount(), 0);
        EXPECT_EQ(scene.gm->GetSelectedWallIconName(), "");
        EXPECT_EQ(scene.gm->GetSelectedWallIcon(), nullptr);

        const bool announces = r.announced != nullptr;
        EXPECT_EQ(scene.nextPlayerName->GetObject().IsActiveSelf(), announces);
        EXPECT_EQ(scene.iconFade->IsEnabled(), announces);
        if (announces) {
            EXPECT_EQ(scene.nextPlayerName->text, r.announced);
            EXPECT_EQ(scene.nameFade->GetPlayingState(), "PlayerNextTurn");
            EXPECT_EQ(scene.iconFade->GetPlayingState(), "WallgridFade");
            // The two waits bracket the end of the announcement: it still shows after 3.4 seconds
            // and is gone after 3.55.
            scene.RunSeconds(3.4);
            EXPECT_TRUE(scene.nextPlayerName->GetObject().IsActiveSelf());
            scene.RunSeconds(0.15);
            EXPECT_FALSE(scene.nextPlayerName->GetObject().IsActiveSelf());
            EXPECT_FALSE(scene.iconFade->IsEnabled());
        }
    }
}

// Player 1 has used "three" (9) and "chance" with no score; player 0 banks "chance" 22. The
// wall shows each player's own entries one second after the turn reaches them.
TEST(TurnRotation, OneSecondAfterTheChangeTheWallShowsTheNewPlayersEntries) {
    MatchScene scene;
    scene.Load();
    // Written straight into player 1's record while player 0 is on turn, so the wall has no reason
    // to show them yet.
    scene.dm->EnterNewScore(1, "three", "9");
    scene.dm->EnterNewScore(1, "chance", "0");
    TextLabel& bonusLabel = *scene.gm->wallIconsTxt[13];

    scene.BankCategory("chance", {6, 6, 5, 4, 1});
    // The turn already belongs to player 1, but up to one second the wall keeps the old entries.
    // The two waits stop on either side of that point, at 0.9 and 1.05.
    scene.RunSeconds(0.9);
    EXPECT_FALSE(scene.Icon("three").GetAchieved());
    EXPECT_EQ(bonusLabel.text, "0/63");

    scene.RunSeconds(0.15);
    EXPECT_TRUE(scene.Icon("three").GetAchieved());
    EXPECT_EQ(scene.IconLabel("three").text, "9");
    // A "0" is an entry like any other: the icon is used up and shows it. An empty entry leaves
    // the icon free and its label blank.
    EXPECT_TRUE(scene.Icon("chance").GetAchieved());
    EXPECT_EQ(scene.IconLabel("chance").text, "0");
    EXPECT_FALSE(scene.Icon("one").GetAchieved());
    EXPECT_EQ(scene.IconLabel("one").text, "");
    // Three counts towards the bonus, giving 9 of 63; chance is not one of the upper categories
    // and adds nothing.
    EXPECT_EQ(scene.Record(1, "bonus"), "9/63");
    EXPECT_EQ(bonusLabel.text, "9/63");
    EXPECT_EQ(bonusLabel.color, (Color{0, 86, 122, 255}));

    // Brings the time to 4.05 seconds after the bank, when the announcement is over and player 1
    // can play undisturbed.
    scene.RunSeconds(3.0);
    scene.BankCategory("one", {1, 1, 2, 2, 2});
    scene.RunSeconds(1.05);
    // Back at player 0 the wall must drop what it showed for player 1, including the ones just
    // banked, and bring back the 22. The bonus returns to 0/63 because player 0 has no upper
    // entry.
    EXPECT_FALSE(scene.Icon("three").GetAchieved());
    EXPECT_EQ(scene.IconLabel("three").text, "");
    EXPECT_TRUE(scene.Icon("chance").GetAchieved());
    EXPECT_EQ(scene.IconLabel("chance").text, "22");
    EXPECT_FALSE(scene.Icon("one").GetAchieved());
    EXPECT_EQ(bonusLabel.text, "0/63");
}

TEST(TurnRotation, ASinglePlayerSeesTheWallResetAtOnceWithTheBonusLabel) {
    MatchScene scene;
    scene.store.SetInt(PrefKey::NbPlayers, 1);
    scene.Load();
    // Four sixes give 24, which is also the bonus progress. No frame runs between the bank and the
    // checks, so they would fail if the one-second wait of a change of player applied here.
    scene.BankCategory("six", {6, 6, 6, 6, 2});
    EXPECT_TRUE(scene.Icon("six").GetAchieved());
    EXPECT_EQ(scene.IconLabel("six").text, "24");
    EXPECT_EQ(scene.gm->wallIconsTxt[13]->text, "24/63");
    EXPECT_EQ(scene.rollTxt->text, "Let's Roll");
}

}  // namespace
}  // namespace match_test
