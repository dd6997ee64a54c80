// The Roll and Bank rules on real dice thrown on real Bullet, the throw read once at rest, and the
// end of the match after thirteen rounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dice/Dice.h"
#include "dice/DicesLogic.h"
#include "dice/Stand.h"
#include "match/GameManager.h"
#include "match/MatchScene.h"
#include "platform/Button.h"
#include "platform/PreferenceKeys.h"
#include "platform/TextLabel.h"
#include "rules/DataManager.h"
#include "rules/PlayersLogic.h"

namespace match_test {
namespace {

// Plays the match through MatchScene at two levels. The MatchRules tests press the real buttons
// and let physics settle the dice, comparing the controller's answers, which change with the
// press, with the buttons' lit state, which follows a frame later. The MatchEnd tests skip the
// physics: BankCategory sets the faces and banks directly, so whole matches stay short and their
// totals can be worked out by hand.
constexpr double SettleSeconds = 20.0;

bool AllKept(MatchScene& scene) {
    return scene.dl->IsDicesAllOnStand() && !scene.dl->HasDicesOnMovement();
}

// Presses Roll and runs until the controller has read the throw.
void RollAndRead(MatchScene& scene) {
    // A failed ASSERT returns from this helper only; the failure is recorded, but the calling test
    // goes on.
    ASSERT_TRUE(scene.roll->Press());
    ASSERT_TRUE(scene.gm->GetActiveRoll());
    // The limit is game time on the runner's clock: after 20 seconds, about 1200 frames, RunUntil
    // gives up and returns false.
    ASSERT_TRUE(scene.RunUntil([&] { return !scene.gm->GetActiveRoll(); }, SettleSeconds));
}

TEST(MatchRules, RollIsRefusedAfterTheThirdThrowAndWhileADieRolls) {
    MatchScene scene;
    scene.Load();
    EXPECT_TRUE(scene.roll->IsInteractable());
    const std::vector<std::string> texts{"Roll One", "Roll Two", "Roll Three"};
    for (int roll = 1; roll <= 3; ++roll) {
        SCOPED_TRACE(roll);
        ASSERT_TRUE(scene.roll->Press());
        EXPECT_FALSE(scene.gm->CanRoll());
        scene.RunFrames(1);
        EXPECT_FALSE(scene.roll->IsInteractable());
        ASSERT_TRUE(scene.RunUntil([&] { return !scene.gm->GetActiveRoll(); }, SettleSeconds));
        EXPECT_EQ(scene.gm->GetRollCount(), roll);
        EXPECT_EQ(scene.rollTxt->text, texts[static_cast<std::size_t>(roll - 1)]);
        for (Dice* die : scene.gm->GetDices()) {
            EXPECT_GE(die->GetDiceValue(), 1);
            EXPECT_LE(die->GetDiceValue(), 6);
        }
        // The throw has been read, but the button needs one more frame to show it: lit after
        // throws 1 and 2, dark after 3.
        scene.RunFrames(1);
        EXPECT_EQ(scene.roll->IsInteractable(), roll < 3);
    }
    EXPECT_FALSE(scene.gm->CanRoll());
    EXPECT_FALSE(scene.roll->Press());

    scene.Tap("chance");
    scene.RunFrames(1);
    ASSERT_TRUE(scene.bank->Press());
    EXPECT_EQ(scene.rollTxt->text, "Let's Roll");
    EXPECT_TRUE(scene.gm->CanRoll());
}

TEST(MatchRules, RollIsRefusedWhileADieTravelsAndWithAllFiveKept) {
    MatchScene scene;
    scene.Load();
    RollAndRead(scene);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        scene.gm->GetDices()[i]->OnTap();
        EXPECT_TRUE(scene.dl->HasDicesOnMovement());
        scene.RunFrames(1);
        EXPECT_FALSE(scene.gm->CanRoll());
        EXPECT_FALSE(scene.roll->IsInteractable());
        ASSERT_TRUE(scene.RunUntil([&] { return !scene.dl->HasDicesOnMovement(); }, 5.0));
        scene.RunFrames(1);
        // After passes 0 to 3 at least one die is left to throw, so Roll lights up again; after
        // pass 4 none is.
        EXPECT_EQ(scene.roll->IsInteractable(), i < 4);
    }
    ASSERT_TRUE(AllKept(scene));
    // Only one throw is used, so the refusal below comes from the kept dice and not from the
    // three-throw limit.
    EXPECT_EQ(scene.dl->GetRollCount(), 1);
    EXPECT_FALSE(scene.gm->CanRoll());
    EXPECT_FALSE(scene.roll->Press());

    // The bank puts every die back on its start spot and frees every stand for the next turn.
    scene.Tap("chance");
    scene.RunFrames(1);
    ASSERT_TRUE(scene.bank->Press());
    const auto spots = DataManager::GetDicesPositions5();
    // No frame runs between the press and these checks, so the bank itself must move the dice and
    // free the stands.
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(scene.gm->GetDices()[i]->GetObject().GetPosition(), spots[i]);
        EXPECT_FALSE(scene.gm->GetStands()[i]->GetHasDiceOn());
    }
    scene.RunFrames(1);
    EXPECT_TRUE(scene.roll->IsInteractable());
}

TEST(MatchRules, BankNeedsACategoryAndNoThrowInProgress) {
    MatchScene scene;
    scene.Load();
    EXPECT_FALSE(scene.bank->IsInteractable());
    ASSERT_TRUE(scene.roll->Press());
    // A tap during a throw is dropped, not remembered: Bank stays dark even after the throw is
    // read, until the icon is tapped again.
    scene.Tap("chance");
    EXPECT_EQ(scene.gm->GetSelectedWallIconName(), "");
    scene.RunFrames(1);
    EXPECT_FALSE(scene.bank->IsInteractable());
    ASSERT_TRUE(scene.RunUntil([&] { return !scene.gm->GetActiveRoll(); }, SettleSeconds));
    scene.RunFrames(1);
    EXPECT_FALSE(scene.bank->IsInteractable());

    scene.Tap("chance");
    EXPECT_TRUE(scene.gm->CanBank());
    scene.RunFrames(1);
    EXPECT_TRUE(scene.bank->IsInteractable());

    // Roll drops the choice before the throw; Bank, still lit from the last frame, banks nothing.
    ASSERT_TRUE(scene.roll->Press());
    EXPECT_FALSE(scene.gm->CanBank());
    // The button's state dates from before the roll, so the return value says little; the record
    // and the active player show whether anything was banked.
    scene.bank->Press();
    EXPECT_EQ(scene.Record(0, "chance"), "");
    EXPECT_EQ(scene.gm->GetActivePlayer(), 0);
    scene.RunFrames(1);
    EXPECT_FALSE(scene.bank->IsInteractable());
}

TEST(MatchEnd, AOnePlayerMatchEndsWithTheThirteenthBank) {
    MatchScene scene;
    scene.store.SetInt(PrefKey::NbPlayers, 1);
    scene.store.SetString(PrefKey::PlayerOneName, "Ada");
    scene.Load();
    const char* categories[] = {"one",   "two",       "three", "four",  "five",   "six",   "brelan",
                                "carre", "fullhouse", "small", "large", "chance", "quinbo"};
    for (int bank = 0; bank < 13; ++bank) {
        SCOPED_TRACE(categories[bank]);
        // With one player each bank closes a round, so the count starts at 1 and moves on by one
        // per bank.
        EXPECT_EQ(scene.gm->GetTurnCount(), bank + 1);
        EXPECT_TRUE(scene.runner->GetRequestedLoads().empty());
        scene.BankCategory(categories[bank], {2, 3, 4, 5, 6});
        scene.RunFrames(1);
    }
    EXPECT_EQ(scene.gm->GetTurnCount(), 14);
    EXPECT_EQ(scene.runner->GetRequestedLoads(), (std::vector<int>{3}));
    // 2 + 3 + 4 + 5 + 6, the straights 30 and 40, chance 20.
    EXPECT_EQ(scene.store.GetString(PrefKey::WinnerName), "Ada");
    // The other categories score nothing, as these faces hold no one and no repeats: 20 + 30 + 40
    // + 20 = 110.
    EXPECT_EQ(scene.store.GetInt(PrefKey::WinnerScore), 110);
}

TEST(MatchEnd, AFourPlayerMatchEndsOnlyAfterTheLastSeatOfTheThirteenthRound) {
    MatchScene scene;
    scene.store.SetInt(PrefKey::NbPlayers, 4);
    scene.Load();
    const char* categories[] = {"one",   "two",       "three", "four",  "five",   "six",   "brelan",
                                "carre", "fullhouse", "small", "large", "chance", "quinbo"};
    // Seats 2 and 3 tie for the best total (110 against 100); the first of them wins.
    const Faces lower{1, 2, 3, 4, 5};
    // The lower faces give 15 in the number categories, 30 and 40 for the straights and 15 for
    // chance, so 100; the higher ones give 20 + 30 + 40 + 20 = 110.
    const Faces higher{2, 3, 4, 5, 6};
    for (int round = 0; round < 13; ++round) {
        for (int seat = 0; seat < 4; ++seat) {
            SCOPED_TRACE(std::to_string(round) + " " + std::to_string(seat));
            ASSERT_EQ(scene.gm->GetActivePlayer(), seat);
            // The count moves on only after seat 3 has banked, so all four seats see the same
            // number, and in the last round the first three banks must not request the end scene.
            EXPECT_EQ(scene.gm->GetTurnCount(), round + 1);
            EXPECT_TRUE(scene.runner->GetRequestedLoads().empty());
            scene.BankCategory(categories[round], seat < 2 ? lower : higher);
            scene.RunSeconds(1.0);
        }
    }
    EXPECT_EQ(scene.gm->GetTurnCount(), 14);
    EXPECT_EQ(scene.runner->GetRequestedLoads(), (std::vector<int>{3}));
    EXPECT_EQ(scene.pl->GetOneScore(0), 100);
    EXPECT_EQ(scene.pl->GetOneScore(3), 110);
    // No names are stored, so seat 2 goes by the default "Name 3". Seat 3 reaches the same 110 and
    // must not replace it.
    EXPECT_EQ(scene.store.GetString(PrefKey::WinnerName), "Name 3");
    EXPECT_EQ(scene.store.GetInt(PrefKey::WinnerScore), 110);
}

}  // namespace
}  // namespace match_test
