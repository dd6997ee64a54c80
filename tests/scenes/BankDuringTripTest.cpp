// A bank pressed while a die travels between the board and a stand, in the authored game scene:
// the bank waits for the die to arrive, never values it mid-way, and the next player's turn starts
// with every die free on its start spot. A reset during a trip ends the trip too.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "dice/Dice.h"
#include "dice/DicesLogic.h"
#include "platform/Button.h"
#include "rules/DataManager.h"
#include "scenes/GameSceneFixture.h"

namespace scene_test {
namespace {

// Where the kept die is when Bank is pressed: how many frames after which tap.
struct TripCase {
    const char* name;
    // True: the die is kept first, then released; the trip is its way back to the board.
    bool backToBoard;
    int framesIntoTrip;
};

void PrintTo(const TripCase& c, std::ostream* out) {
    *out << c.name;
}

class BankDuringTripTest : public GameSceneFixture, public testing::WithParamInterface<TripCase> {
protected:
    void SetUp() override {
        Load();
        RunFrames(2);
        for (int i = 0; i < 5; ++i) {
            starts[static_cast<std::size_t>(i)] = Die(i).GetObject().GetPosition();
        }
    }

    Dice& Die(int i) { return *gm->GetDices()[static_cast<std::size_t>(i)]; }
    DicesLogic& Coordinator() { return *Object("GameManager").GetComponent<DicesLogic>(); }

    bool RunUntil(const std::function<bool()>& done, int maxFrames = 60 * 20) {
        for (int frame = 0; frame < maxFrames && !done(); ++frame) {
            runner.RunFrame(Frame);
        }
        return done();
    }

    bool TripsOver() { return !Coordinator().HasDicesOnMovement(); }

    // Starts the case's trip of die 1 and runs into it.
    void StartTrip(const TripCase& c) {
        Die(1).OnTap();
        if (c.backToBoard) {
            ASSERT_TRUE(RunUntil([&] { return TripsOver(); }));
            ASSERT_TRUE(Die(1).GetIsOnStand());
            Die(1).OnTap();
        }
        RunFrames(c.framesIntoTrip);
        ASSERT_FALSE(TripsOver()) << "the trip is over before the bank";
    }

    // Every die of the new turn waits, free, on its own start spot, and the next throw throws all
    // five and reads a face for each.
    void ExpectAFreshTurn() {
        RunFrames(90);
        for (int i = 0; i < 5; ++i) {
            const Dice& die = Die(i);
            EXPECT_FALSE(die.GetIsOnStand()) << "die " << i;
            EXPECT_FALSE(die.GetMovingToStand() || die.GetMovingToBoard()) << "die " << i;
            EXPECT_LT(Vec3::Distance(die.GetObject().GetPosition(), starts[i]), 1e-4f)
                << "die " << i;
        }
        ASSERT_TRUE(ThrowAndRead());
        for (int i = 0; i < 5; ++i) {
            EXPECT_GE(Die(i).GetDiceValue(), 1) << "die " << i;
            EXPECT_LE(Die(i).GetDiceValue(), 6) << "die " << i;
            EXPECT_FALSE(Die(i).GetIsOnStand()) << "die " << i;
        }
    }

    std::array<Vec3, 5> starts{};
};

TEST_P(BankDuringTripTest, BankWaitsForTheDieAndTheNextTurnStartsWithEveryDieFree) {
    ASSERT_TRUE(ThrowAndRead());
    Object("chance").GetComponent<Behaviour>()->OnTap();
    ASSERT_EQ(gm->GetSelectedWallIconName(), "chance");
    StartTrip(GetParam());

    // A finger's press in the trip: the button may still look pressable from the frame before.
    ComponentOf<Button>("Bank").Press();
    EXPECT_EQ(gm->dm->GetScoreForOnePlayerForOneKey(0, "chance"), "");
    EXPECT_EQ(gm->GetActivePlayer(), 0);
    RunFrames(1);
    EXPECT_FALSE(ComponentOf<Button>("Bank").IsInteractable());

    ASSERT_TRUE(RunUntil([&] { return TripsOver(); }));
    RunFrames(1);
    int sum = 0;
    for (int i = 0; i < 5; ++i) {
        ASSERT_GE(Die(i).GetDiceValue(), 1) << "die " << i;
        sum += Die(i).GetDiceValue();
    }
    ASSERT_TRUE(ComponentOf<Button>("Bank").Press());
    EXPECT_EQ(gm->dm->GetScoreForOnePlayerForOneKey(0, "chance"), std::to_string(sum));
    EXPECT_EQ(gm->GetActivePlayer(), 1);
    ExpectAFreshTurn();
}

// The reset at a change of turn, reached in the middle of a trip, ends the trip.
TEST_P(BankDuringTripTest, AResetInTheTripLeavesEveryDieOnItsStartSpot) {
    ASSERT_TRUE(ThrowAndRead());
    StartTrip(GetParam());
    gm->ReInitDicesAndStands();
    ExpectAFreshTurn();
}

INSTANTIATE_TEST_SUITE_P(Trips, BankDuringTripTest,
                         testing::Values(TripCase{"ToStandJustTapped", false, 1},
                                         TripCase{"ToStandMidWay", false, 4},
                                         TripCase{"BackToBoardJustTapped", true, 1},
                                         TripCase{"BackToBoardMidWay", true, 4}),
                         [](const testing::TestParamInfo<TripCase>& test) {
                             return std::string(test.param.name);
                         });

}  // namespace
}  // namespace scene_test
