// The dice coordinator and the stands with the real match controller, on real Bullet: Roll and its
// refusals, the throw count and its text, taps that keep and release dice, the stands filling
// from 4 down, and the stands' lights.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dice/DiceTable.h"
#include "dice/DicesLogic.h"
#include "dice/MatchTable.h"
#include "dice/Stand.h"
#include "dice/StandLogic.h"
#include "match/GameManager.h"
#include "platform/Button.h"
#include "platform/TextLabel.h"
#include "rules/DataManager.h"

namespace dice_test {
namespace {

// The defaulted comparison takes in the file, both volumes and the rate. The rate is left at its
// default of 1, so a click or roll played at another rate fails these tests as well.
const PlayedSound RollSound{"clicRoll.wav", 0.75f, -0.75f};
const PlayedSound ClickSound{"clicDice.mp3", 1.0f, 1.0f};

// GoogleTest builds a new fixture for each test, so each one starts from a freshly loaded scene
// with the default seed and no throw made yet.
class DicesLogicTest : public testing::Test {
protected:
    void SetUp() override { match.Load(); }

    bool AnyDieThrown() const {
        for (int i = 0; i < 5; ++i) {
            // Both flags are needed: a die still at its start spot has not been thrown, and one
            // that has landed is no longer in a throw. What is left is a die on its way.
            if (!DiceTestAccess::InitialPosition(match.GetDice(i)) &&
                !DiceTestAccess::HasLanded(match.GetDice(i))) {
                return true;
            }
        }
        return false;
    }

    // Keeps the dice of these indices, one tap each, waiting for every trip.
    void Keep(const std::vector<int>& dice) {
        // The order of the indices matters, because stands fill from 4 down: Keep({0, 1}) puts die
        // 0 on stand 4 and die 1 on stand 3. A failed ASSERT leaves this helper but not the
        // calling test.
        for (int i : dice) {
            ASSERT_TRUE(match.TapAndSettle(i)) << "die " << i;
            ASSERT_TRUE(match.GetDice(i).GetIsOnStand()) << "die " << i;
        }
    }

    MatchTable match;
};

TEST_F(DicesLogicTest, RollThrowsEveryDiePlaysTheRollSoundAndCountsTheThrow) {
    EXPECT_EQ(match.dl->GetRollCount(), 0);
    ASSERT_TRUE(match.gm->CanRoll());

    // No frame runs between this call and the checks down to CanRoll, so the sound, both counters,
    // the label and the dice's state must all change inside the call itself.
    match.dl->SetRoll();
    EXPECT_EQ(match.TakeSounds(), (std::vector<PlayedSound>{RollSound}));
    EXPECT_TRUE(match.gm->GetActiveRoll());
    EXPECT_EQ(match.dl->GetRollCount(), 1);
    EXPECT_EQ(match.gm->GetRollCount(), 1);
    EXPECT_EQ(match.rollTxt->text, "Roll One");
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(match.GetDice(i).IsStopped()) << "die " << i;
    }
    EXPECT_FALSE(match.dl->IsDicesAllStopped());
    EXPECT_FALSE(match.gm->CanRoll());

    ASSERT_TRUE(match.RunUntilSettled());
    EXPECT_TRUE(match.dl->IsDicesAllStopped());
    for (int i = 0; i < 5; ++i) {
        // The value the die reports is held against the face worked out from how its object lies,
        // so a wrong reading of the final pose shows up here.
        const Dice& dice = match.GetDice(i);
        EXPECT_EQ(dice.GetDiceValue(), UpFace(dice.GetObject())) << "die " << i;
    }
}

TEST_F(DicesLogicTest, ARollWithFourDiceKeptThrowsOnlyTheFifth) {
    ASSERT_TRUE(match.RollAndSettle());
    Keep({0, 1, 3, 4});
    std::vector<Vec3> kept;
    for (int i : {0, 1, 3, 4}) {
        // The positions are saved in the order of the index list, and the loop at the end walks
        // the same list with k. The two lists must stay the same.
        kept.push_back(match.GetDice(i).GetObject().GetPosition());
    }
    ASSERT_TRUE(match.gm->CanRoll());
    // Drops the clicks of the four taps, so that the next call returns what the roll alone played.
    match.TakeSounds();

    match.dl->SetRoll();
    EXPECT_EQ(match.TakeSounds(), (std::vector<PlayedSound>{RollSound}));
    EXPECT_EQ(match.dl->GetRollCount(), 2);
    EXPECT_FALSE(match.GetDice(2).IsStopped());
    for (int i : {0, 1, 3, 4}) {
        EXPECT_TRUE(match.GetDice(i).IsStopped()) << "die " << i;
        // A kept die must stay landed as well as stopped. A throw that reset its state without
        // moving it would be caught here.
        EXPECT_TRUE(DiceTestAccess::HasLanded(match.GetDice(i))) << "die " << i;
    }
    ASSERT_TRUE(match.RunUntilSettled());
    std::size_t k = 0;
    for (int i : {0, 1, 3, 4}) {
        // The comparison is exact: the fifth die's throw may not shift a kept die even slightly.
        EXPECT_EQ(match.GetDice(i).GetObject().GetPosition(), kept[k++]) << "die " << i;
    }
}

TEST_F(DicesLogicTest, ARollWithAllFiveDiceOnStandsIsRefusedAndPlaysNothing) {
    ASSERT_TRUE(match.RollAndSettle());
    Keep({0, 1, 2, 3, 4});
    EXPECT_TRUE(match.dl->IsDicesAllOnStand());
    // The answer 0 does not tell a full row from one where stand 0 is the last one free; the
    // filling test below gets 0 in both cases. IsDicesAllOnStand is what tells them apart.
    EXPECT_EQ(match.sl->GetNextStand(), 0);
    match.TakeSounds();

    match.dl->SetRoll();
    EXPECT_TRUE(match.TakeSounds().empty());
    // The count stays at the 1 of the first throw and the label keeps its text, so a refused roll
    // costs the player nothing.
    EXPECT_EQ(match.dl->GetRollCount(), 1);
    EXPECT_FALSE(match.gm->GetActiveRoll());
    EXPECT_EQ(match.rollTxt->text, "Roll One");
    EXPECT_TRUE(match.dl->IsDicesAllStopped());
}

TEST_F(DicesLogicTest, TheFourthRollOfATurnIsRefusedAndTheTurnChangeSetsTheCountBackToZero) {
    const std::vector<std::string> texts{"Roll One", "Roll Two", "Roll Three"};
    for (int roll = 1; roll <= 3; ++roll) {
        // RollAndSettle returns false when the roll is refused, so this line also proves that the
        // first three rolls are accepted.
        ASSERT_TRUE(match.RollAndSettle()) << "roll " << roll;
        EXPECT_EQ(match.dl->GetRollCount(), roll);
        // Throw 1 reads texts[0] and throw 3 reads texts[2].
        EXPECT_EQ(match.rollTxt->text, texts[static_cast<std::size_t>(roll - 1)]);
    }
    match.TakeSounds();
    // All dice are at rest on the board here, so the throw count alone is what makes CanRoll
    // false.
    EXPECT_FALSE(match.gm->CanRoll());

    match.dl->SetRoll();
    EXPECT_TRUE(match.TakeSounds().empty());
    EXPECT_EQ(match.dl->GetRollCount(), 3);
    EXPECT_FALSE(match.gm->GetActiveRoll());
    EXPECT_FALSE(AnyDieThrown());

    // Turn rotation announces 0.
    match.dl->SetRollCount(0);
    EXPECT_EQ(match.dl->GetRollCount(), 0);
    // The coordinator was told the new count, and the controller and its label must follow in the
    // same call.
    EXPECT_EQ(match.gm->GetRollCount(), 0);
    EXPECT_EQ(match.rollTxt->text, "Let's Roll");
}

TEST_F(DicesLogicTest, ADieAtItsStartSpotIgnoresTaps) {
    match.GetDice(2).OnTap();
    // Gives a wrongly accepted tap ten frames to show itself as a trip or a sound.
    match.table.RunFrames(10);
    EXPECT_TRUE(match.TakeSounds().empty());
    EXPECT_FALSE(match.GetDice(2).GetMovingToStand());
    // 99 is the number a die carries while it has no stand; a released die goes back to it too.
    EXPECT_EQ(match.GetDice(2).GetStandNumber(), 99);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(match.GetStand(i).GetHasDiceOn());
    }
}

TEST_F(DicesLogicTest, ATapWhileADieStillRollsIsIgnoredAndPlaysNothing) {
    match.dl->SetRoll();
    // Three frames in, the dice are still rolling. The ASSERT below guards that, since the tap
    // would be a valid one otherwise.
    match.table.RunFrames(3);
    match.TakeSounds();
    ASSERT_FALSE(match.dl->IsDicesAllStopped());

    // The die is handed straight to the coordinator and not through OnTap, so it is the
    // coordinator's own refusal that is tested.
    match.dl->DiceClicked(&match.GetDice(1));
    EXPECT_TRUE(match.TakeSounds().empty());
    EXPECT_FALSE(match.GetDice(1).GetMovingToStand());
    EXPECT_EQ(match.GetDice(1).GetStandNumber(), 99);
    // Stand 4 is the one an accepted first tap would have taken.
    EXPECT_FALSE(match.GetStand(4).GetHasDiceOn());
}

TEST_F(DicesLogicTest, ATapDuringTheFiveOfAKindCelebrationIsIgnored) {
    ASSERT_TRUE(match.RollAndSettle());
    // The sequence is started by hand, so the test needs no seed that throws five of a kind.
    match.gm->StartSequence(match.gm->QuinboTime());
    ASSERT_TRUE(match.gm->GetDisableDiceClick());
    match.TakeSounds();

    match.GetDice(0).OnTap();
    EXPECT_TRUE(match.TakeSounds().empty());
    EXPECT_FALSE(match.GetDice(0).GetMovingToStand());
    EXPECT_FALSE(match.GetStand(4).GetHasDiceOn());

    // Runs a tenth of a second past the display time, so that the wait has surely ended before the
    // flag is read.
    match.table.RunSeconds(GameManager::WaitQuinboTimeDisplayed + 0.1f);
    ASSERT_FALSE(match.gm->GetDisableDiceClick());
    // The same tap on the same die now works, which shows that the celebration was the sole reason
    // for the refusal.
    match.GetDice(0).OnTap();
    EXPECT_EQ(match.TakeSounds(), (std::vector<PlayedSound>{ClickSound}));
    EXPECT_TRUE(match.GetDice(0).GetMovingToStand());
}

TEST_F(DicesLogicTest, KeptDiceFillTheStandsFromFourDownToZero) {
    ASSERT_TRUE(match.RollAndSettle());
    const auto stands = DataManager::GetStandsPositions5();
    for (int i = 0; i < 5; ++i) {
        Dice& dice = match.GetDice(i);
        const Vec3 spot = dice.GetObject().GetPosition();
        // Die 0 goes to stand 4, die 1 to stand 3, and so on until die 4 goes to stand 0.
        const int expected = 4 - i;
        ASSERT_EQ(match.sl->GetNextStand(), expected);
        match.TakeSounds();

        dice.OnTap();
        EXPECT_EQ(match.TakeSounds(), (std::vector<PlayedSound>{ClickSound}));
        EXPECT_EQ(dice.GetStandNumber(), expected);
        EXPECT_TRUE(match.GetStand(expected).GetHasDiceOn());
        EXPECT_EQ(match.GetStand(expected).GetDiceOnStand(), &dice);
        EXPECT_TRUE(match.dl->HasDicesOnMovement());
        // The tap stores the spot the die leaves, and a later release brings it back there.
        EXPECT_EQ(DiceTestAccess::BoardPosition(dice), spot);
        const Vec3 above = stands[static_cast<std::size_t>(expected)];
        // The trip first aims at a point above the stand, at height 2. The die comes to rest at
        // 0.2, which is checked after the trip.
        EXPECT_EQ(DiceTestAccess::StandPosition(dice), (Vec3{above.x, 2, above.z}));
        EXPECT_EQ(match.sl->GetNextStandPosition(expected), (Vec3{above.x, 2, above.z}));

        ASSERT_TRUE(match.RunUntilSettled());
        EXPECT_EQ(dice.GetObject().GetPosition(), (Vec3{above.x, 0.2f, above.z}));
        EXPECT_TRUE(dice.GetIsOnStand());
    }
    EXPECT_TRUE(match.dl->IsDicesAllOnStand());
    EXPECT_EQ(match.sl->GetNextStand(), 0);
}

TEST_F(DicesLogicTest, ReleasingTheDieOnStandFourWhileStandThreeIsTakenMakesFourTheNextStand) {
    ASSERT_TRUE(match.RollAndSettle());
    // Die 0 takes stand 4 and die 1 takes stand 3, so the next free stand is 2.
    Keep({0, 1});
    ASSERT_EQ(match.GetDice(0).GetStandNumber(), 4);
    ASSERT_EQ(match.GetDice(1).GetStandNumber(), 3);
    ASSERT_EQ(match.sl->GetNextStand(), 2);
    match.TakeSounds();

    Dice& released = match.GetDice(0);
    released.OnTap();
    EXPECT_EQ(match.TakeSounds(), (std::vector<PlayedSound>{ClickSound}));
    // The stand is free at once; the die counts as on its stand until it has risen above it.
    EXPECT_FALSE(match.GetStand(4).GetHasDiceOn());
    EXPECT_EQ(released.GetStandNumber(), 99);
    EXPECT_TRUE(released.GetIsOnStand());
    EXPECT_TRUE(released.GetMovingToBoard());
    // With stand 3 still taken, the answer jumps from 2 back to 4: the allocator picks the highest
    // free stand, not the one below the last it gave out.
    EXPECT_EQ(match.sl->GetNextStand(), 4);
    match.table.runner.RunFrame(Frame);
    EXPECT_TRUE(released.GetIsOnStand());

    ASSERT_TRUE(match.RunUntilSettled());
    EXPECT_FALSE(released.GetIsOnStand());
    // The die returns to the exact spot stored when it was kept.
    EXPECT_EQ(released.GetObject().GetPosition(), DiceTestAccess::BoardPosition(released));
    // Taps another die, to show that the freed stand is really handed out again and not just
    // announced.
    ASSERT_TRUE(match.TapAndSettle(2));
    EXPECT_EQ(match.GetDice(2).GetStandNumber(), 4);
}

TEST_F(DicesLogicTest, AReleaseTapOnADieStillRisingFromItsStandClicksAndChangesNothingElse) {
    ASSERT_TRUE(match.RollAndSettle());
    Keep({3});
    Dice& dice = match.GetDice(3);
    dice.OnTap();
    // One frame is short enough that the die still counts as on its stand while it already moves
    // to the board. The two ASSERTs below hold the test to that moment.
    match.table.runner.RunFrame(Frame);
    ASSERT_TRUE(dice.GetIsOnStand());
    ASSERT_TRUE(dice.GetMovingToBoard());
    const Vec3 spot = DiceTestAccess::BoardPosition(dice);
    match.TakeSounds();

    dice.OnTap();
    EXPECT_EQ(match.TakeSounds(), (std::vector<PlayedSound>{ClickSound}));
    EXPECT_EQ(dice.GetStandNumber(), 99);
    // The die is in the air above its stand now. If the second tap stored its position again, the
    // die would lose its way back to the board.
    EXPECT_EQ(DiceTestAccess::BoardPosition(dice), spot);
    EXPECT_TRUE(dice.GetMovingToBoard());
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(match.GetStand(i).GetHasDiceOn());
    }
    ASSERT_TRUE(match.RunUntilSettled());
    EXPECT_EQ(dice.GetObject().GetPosition(), spot);
}

TEST_F(DicesLogicTest, ATapOnADieTravellingBetweenBoardAndStandIsIgnoredAndPlaysNothing) {
    ASSERT_TRUE(match.RollAndSettle());
    Dice& dice = match.GetDice(2);
    dice.OnTap();
    match.table.runner.RunFrame(Frame);
    ASSERT_TRUE(dice.GetMovingToStand());
    match.TakeSounds();

    dice.OnTap();
    EXPECT_TRUE(match.TakeSounds().empty());
    // The die keeps the stand it was given, and the allocator still offers 3, so the second tap
    // neither freed stand 4 nor took another.
    EXPECT_EQ(dice.GetStandNumber(), 4);
    EXPECT_EQ(match.sl->GetNextStand(), 3);
    ASSERT_TRUE(match.RunUntilSettled());
    EXPECT_TRUE(dice.GetIsOnStand());

    dice.OnTap();
    // Runs until the die has risen clear of its stand. From then on it counts as travelling, and a
    // tap is ignored without a click, unlike in the test above.
    while (dice.GetIsOnStand()) {
        match.table.runner.RunFrame(Frame);
    }
    ASSERT_TRUE(dice.GetMovingToBoard());
    match.TakeSounds();
    dice.OnTap();
    EXPECT_TRUE(match.TakeSounds().empty());
    EXPECT_EQ(dice.GetStandNumber(), 99);
    ASSERT_TRUE(match.RunUntilSettled());
    EXPECT_FALSE(dice.GetIsOnStand());
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(match.GetStand(i).GetHasDiceOn()) << "stand " << i;
    }
}

TEST_F(DicesLogicTest, AStandsLightIsOffUntilItsDieHasSettledAndOffAgainFromTheReleaseTap) {
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(match.GetLight(i).IsActiveSelf()) << "stand " << i;
    }
    ASSERT_TRUE(match.RollAndSettle());
    Dice& dice = match.GetDice(2);
    dice.OnTap();
    while (dice.GetMovingToStand()) {
        match.table.runner.RunFrame(Frame);
        // Checked after each frame of the trip, so a light that came on early, or a frame late,
        // fails here.
        ASSERT_EQ(match.GetLight(4).IsActiveSelf(), dice.GetIsOnStand());
    }
    EXPECT_TRUE(match.GetLight(4).IsActiveSelf());
    match.table.RunFrames(5);
    EXPECT_TRUE(match.GetLight(4).IsActiveSelf());

    dice.OnTap();
    // The light needs a frame to follow the tap. The die still counts as on its stand then, so the
    // light cannot simply copy the die's own flag.
    match.table.runner.RunFrame(Frame);
    EXPECT_TRUE(dice.GetIsOnStand());
    EXPECT_FALSE(match.GetLight(4).IsActiveSelf());
    ASSERT_TRUE(match.RunUntilSettled());
    EXPECT_FALSE(match.GetLight(4).IsActiveSelf());
}

TEST_F(DicesLogicTest, TheRollButtonFollowsCanRollThroughTheControllersFrame) {
    auto* roll = match.gm->rollBtn;
    EXPECT_TRUE(roll->IsInteractable());
    // Press goes through the handler that MatchTable::Load put on the button, which calls SetRoll
    // on the coordinator.
    EXPECT_TRUE(roll->Press());
    EXPECT_EQ(match.dl->GetRollCount(), 1);
    // The button's state is set in the controller's frame, so it changes one frame after the press
    // and not during it.
    match.table.runner.RunFrame(Frame);
    EXPECT_FALSE(roll->IsInteractable());
    EXPECT_FALSE(roll->Press());
    ASSERT_TRUE(match.RunUntilSettled());
    // RunUntilSettled may stop on the very frame the last die came to rest. One more frame lets
    // the controller see the settled dice and enable the button.
    match.table.runner.RunFrame(Frame);
    EXPECT_TRUE(roll->IsInteractable());
}

}  // namespace
}  // namespace dice_test
