// The die on real Bullet through a real scene host: throws, landing and face reading, re-throws,
// the three-leg trips to a stand and back, the free-spot search, the frozen clock and the reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "dice/DiceSide.h"
#include "dice/DiceTable.h"
#include "dice/RandomOrientation.h"
#include "host/scene/SeededRandom.h"
#include "platform/Clock.h"
#include "platform/SceneObject.h"

namespace dice_test {
namespace {

constexpr Vec3 StartSpot{0, 2, -1.5f};
constexpr Vec3 StandCrossing{3, 2, -6};
constexpr Vec3 StandRest{3, 0.2f, -6};

bool SameRotation(Quat a, Quat b) {
    return a.w == b.w && a.x == b.x && a.y == b.y && a.z == b.z;
}

// The angle of the turn from one rotation to the other.
float DegreesBetween(Quat a, Quat b) {
    const float dot = std::fabs(a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z);
    return 2.0f * std::acos(std::min(dot, 1.0f)) * 180.0f / 3.14159265f;
}

// The same rotation but for the rounding of one more normalisation.
bool NearRotation(Quat a, Quat b) {
    return std::fabs(a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z) > 1.0f - 1e-6f;
}

class DiceTest : public testing::Test {
protected:
    // A die let fall flat from just above the spot, and at rest there.
    Dice& LandedDie(Vec3 spot, Quat rotation = {}) {
        Dice& dice = table.AddDie({spot.x, DieRestHeight + 0.05f, spot.z}, rotation);
        table.RunFrames(2);
        DiceTestAccess::Release(dice);
        EXPECT_LT(table.RunUntil([&] { return DiceTestAccess::HasLanded(dice); }, 5), 5);
        EXPECT_TRUE(dice.IsStopped());
        return dice;
    }

    // Orders the trip to the stand as the coordinator does.
    static void SendToStand(Dice& dice) {
        dice.SetStandNumber(4);
        dice.SetBoardPosition();
        dice.SetUpPosition();
        dice.SetStandPosition(StandCrossing);
        dice.SetDownPosition();
        dice.SetMovingToStand(true);
    }

    // Runs a trip frame by frame, checking that no frame moves the die further than the speed
    // allows or turns it faster than a kept die turns face up.
    void RunTrip(Dice& dice, const std::function<bool()>& moving, float maxSeconds = 3) {
        SceneObject& die = dice.GetObject();
        float t = 0;
        while (moving() && t < maxSeconds) {
            Vec3 before = die.GetPosition();
            Quat turnedBefore = die.GetRotation();
            table.runner.RunFrame(Frame);
            t += Frame;
            ASSERT_LE(Vec3::Distance(before, die.GetPosition()), Dice::Speed * Frame + 1e-4f);
            ASSERT_LE(DegreesBetween(turnedBefore, die.GetRotation()),
                      Dice::TurnSpeed * Frame + 0.05f);
        }
        ASSERT_FALSE(moving()) << "the trip did not end";
    }

    // A die on its stand shows its read face straight up, its sides square to the table.
    static void ExpectFaceUpAndSquare(const Dice& dice) {
        const SceneObject& die = dice.GetObject();
        EXPECT_EQ(UpFace(die), dice.GetDiceValue());
        EXPECT_GT(UpAlignment(die), 0.9999f);
        // Every axis of the die lies along an axis of the world.
        for (const Vec3 local : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) {
            const Vec3 axis = die.GetRotation().Rotate(local);
            EXPECT_GT(std::max({std::fabs(axis.x), std::fabs(axis.y), std::fabs(axis.z)}), 0.9999f);
        }
    }

    DiceTable table;
};

class DiceThrowTest : public testing::TestWithParam<int> {};

TEST_P(DiceThrowTest, AThrownDieSettlesAndReadsTheFaceThatReallyPointsUp) {
    DiceTable table(static_cast<std::uint64_t>(GetParam()));
    table.Load();
    Dice& dice = table.AddDie(StartSpot, RandomOrientation(table.runner.GetRandom()));
    table.RunFrames(2);

    dice.RollDice();
    EXPECT_FALSE(dice.IsStopped());
    float seconds = table.RunUntil([&] { return dice.IsStopped(); }, 20);
    ASSERT_LT(seconds, 20);

    SceneObject& die = dice.GetObject();
    EXPECT_GT(UpAlignment(die), 0.99f);
    EXPECT_EQ(dice.GetDiceValue(), UpFace(die));
    EXPECT_NEAR(die.GetPosition().y, DieRestHeight, 0.02f);
    EXPECT_TRUE(DiceTestAccess::Body(dice).GetIsKinematic());
    EXPECT_FALSE(DiceTestAccess::Body(dice).GetUseGravity());

    // At rest with a face read, it stays where it is.
    Vec3 rest = die.GetPosition();
    table.RunSeconds(1);
    EXPECT_EQ(die.GetPosition(), rest);
    EXPECT_EQ(dice.GetDiceValue(), UpFace(die));

    // Thrown again, it starts as high as the start spots, above where it lay, turned anew (the
    // draw test checks the turn, the fairness test that it favours no face).
    dice.RollDice();
    EXPECT_EQ(die.GetPosition(), (Vec3{rest.x, StartSpot.y, rest.z}));
    ASSERT_LT(table.RunUntil([&] { return dice.IsStopped(); }, 20), 20);
    EXPECT_EQ(dice.GetDiceValue(), UpFace(die));
}

INSTANTIATE_TEST_SUITE_P(Seeds, DiceThrowTest, testing::Range(1, 9));

struct PushCase {
    const char* name;
    ForceMode mode;
    float forceAmount;
};

class DiceRollDrawTest : public testing::TestWithParam<PushCase> {};

// The pushes show in the first step's change of velocity. The draws are matched one by one with a
// twin of the host's generator, and over many throws they reach both ends of their ranges and
// never the excluded upper bound.
TEST_P(DiceRollDrawTest, RollDiceDrawsATurnThenForceThenTorqueInOrderWithinTheirRanges) {
    constexpr std::uint64_t Seed = 11;
    constexpr int Throws = 4000;
    const PushCase& push = GetParam();
    DiceTable table(Seed);
    table.Load();
    // High above the table, the step after a throw meets nothing.
    Dice& dice = table.AddDie({0, 100, 0});
    dice.forceMode = push.mode;
    dice.forceAmount = push.forceAmount;
    RigidBody& body = DiceTestAccess::Body(dice);
    // Without damping and the spin cap the torque shows in full.
    body.angularDamping = 0;
    body.maxAngularVelocity = std::numeric_limits<float>::max();
    const float inertia = body.mass * (DieEdge * DieEdge + DieEdge * DieEdge) / 12;
    const bool overAStep = push.mode == ForceMode::Force;
    const float forcePerVelocity = body.mass / (overAStep ? Step : 1.0f);

    SeededRandom twin(Seed);
    std::array<int, 6> lowest{};
    std::array<int, 6> highest{};
    lowest.fill(std::numeric_limits<int>::max());
    highest.fill(std::numeric_limits<int>::min());
    for (int i = 0; i < Throws; ++i) {
        dice.ReInitDice();
        table.runner.RunFrame(Step);
        dice.RollDice();
        // The die is turned at random before it is pushed.
        const Quat turned = RandomOrientation(twin);
        ASSERT_TRUE(NearRotation(dice.GetObject().GetRotation(), turned)) << "throw " << i;
        table.runner.RunFrame(Step);

        std::array<int, 6> drawn{twin.RangeInt(-20, 20),  twin.RangeInt(10, 50),
                                 twin.RangeInt(-20, 20),  twin.RangeInt(100, 500),
                                 twin.RangeInt(100, 500), twin.RangeInt(100, 500)};
        Vec3 velocity = body.GetVelocity();
        Vec3 force{velocity.x * forcePerVelocity,
                   (velocity.y + BulletWorld::Gravity * Step) * forcePerVelocity,
                   velocity.z * forcePerVelocity};
        Vec3 torque = body.GetAngularVelocity() * (inertia / Step);
        ASSERT_NEAR(force.x, static_cast<float>(drawn[0]), 0.02f) << "throw " << i;
        ASSERT_NEAR(force.y, static_cast<float>(drawn[1]), 0.02f) << "throw " << i;
        ASSERT_NEAR(force.z, static_cast<float>(drawn[2]) * push.forceAmount,
                    0.02f * push.forceAmount)
            << "throw " << i;
        ASSERT_NEAR(torque.x, static_cast<float>(drawn[3]), 0.05f) << "throw " << i;
        ASSERT_NEAR(torque.y, static_cast<float>(drawn[4]), 0.05f) << "throw " << i;
        ASSERT_NEAR(torque.z, static_cast<float>(drawn[5]), 0.05f) << "throw " << i;
        for (std::size_t k = 0; k < drawn.size(); ++k) {
            lowest[k] = std::min(lowest[k], drawn[k]);
            highest[k] = std::max(highest[k], drawn[k]);
        }
    }
    EXPECT_EQ(lowest, (std::array<int, 6>{-20, 10, -20, 100, 100, 100}));
    EXPECT_EQ(highest, (std::array<int, 6>{19, 49, 19, 499, 499, 499}));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, DiceRollDrawTest,
    testing::Values(PushCase{"ForceTimesTen", ForceMode::Force, 10},
                    PushCase{"ImpulseTimesTwoAndAHalf", ForceMode::Impulse, 2.5f}),
    [](const testing::TestParamInfo<PushCase>& test) { return std::string(test.param.name); });

TEST_F(DiceTest, ADieAtItsStartSpotWaitsThereCountsAsStoppedAndIsNeverThrownByItself) {
    table.Load();
    Dice& dice = table.AddDie(StartSpot);
    EXPECT_EQ(DiceTestAccess::InitPosition(dice), StartSpot);
    EXPECT_EQ(dice.GetDiceValue(), 99);
    EXPECT_EQ(dice.GetStandNumber(), 99);
    EXPECT_TRUE(dice.IsStopped());

    table.RunSeconds(2);
    // Seen asleep there, it has landed and read no face; with value 0 it still waits.
    EXPECT_TRUE(DiceTestAccess::HasLanded(dice));
    EXPECT_EQ(dice.GetDiceValue(), 0);
    EXPECT_TRUE(dice.IsStopped());
    EXPECT_EQ(dice.GetObject().GetPosition(), StartSpot);
    EXPECT_TRUE(DiceTestAccess::Body(dice).GetIsKinematic());
    EXPECT_FALSE(DiceTestAccess::Body(dice).GetUseGravity());
    EXPECT_TRUE(DiceTestAccess::InitialPosition(dice));
}

TEST_F(DiceTest, ADieThatRestsTiltedWithNoSensorOnTheGroundReadsZeroAndIsThrownAgain) {
    // Tilted 30 degrees about z, it rests on its lower edge on the board and on the top edge of
    // a low block: no sensor reaches the board.
    constexpr float Tilt = 30;
    const float c = std::cos(Tilt * 3.14159265f / 180);
    const float s = std::sin(Tilt * 3.14159265f / 180);
    const float half = DieEdge / 2;
    const Vec3 centre{half * (c - s), BoardTop + half * (s + c) + 0.01f, -1};
    const float blockLeft = 0.5f * c;
    const float blockTop = BoardTop + 0.5f * s;
    table.Load([&](SceneHost& host) {
        DiceTable::AddBox(host, "Block", "Prop", BoardLayer,
                          {blockLeft + 0.5f, (BoardTop + blockTop) / 2, -1},
                          {1.0f, blockTop - BoardTop, 2.0f});
    });
    Dice& dice = table.AddDie(centre, Quat::FromAxisAngle({0, 0, 1}, Tilt));
    table.RunFrames(2);
    DiceTestAccess::Release(dice);

    ASSERT_LT(table.RunUntil([&] { return DiceTestAccess::HasLanded(dice); }, 5), 5);
    EXPECT_LT(UpAlignment(dice.GetObject()), 0.95f);
    for (const DiceSide* side : dice.diceSides) {
        EXPECT_FALSE(side->OnGround());
    }
    EXPECT_EQ(dice.GetDiceValue(), 0);
    EXPECT_FALSE(dice.IsStopped());

    // The next frame in which its body is asleep throws it again, from above where it lies.
    const Vec3 lies = dice.GetObject().GetPosition();
    table.runner.RunFrame(Frame);
    EXPECT_EQ(dice.GetObject().GetPosition(), (Vec3{lies.x, 2, lies.z}));
    EXPECT_FALSE(DiceTestAccess::HasLanded(dice));
    EXPECT_FALSE(DiceTestAccess::Body(dice).GetIsKinematic());
    EXPECT_TRUE(DiceTestAccess::Body(dice).GetUseGravity());
    EXPECT_FALSE(dice.IsStopped());

    ASSERT_LT(table.RunUntil([&] { return dice.IsStopped(); }, 30), 30);
    EXPECT_EQ(dice.GetDiceValue(), UpFace(dice.GetObject()));
}

// A die that lands on top of another reads no face; thrown again from where it lay it fell back
// among the same dice, time after time in a crowded corner. It is taken up and thrown over the
// first free spot of the board instead.
TEST_F(DiceTest, ADieThatLandsOnAnotherIsThrownAgainOverAFreeSpot) {
    constexpr std::uint64_t Seed = 5;
    DiceTable seeded(Seed);
    seeded.Load();
    constexpr Vec3 spot{1, DieRestHeight + 0.02f, -1};
    Dice& below = seeded.AddDie(spot);
    Dice& above = seeded.AddDie(spot + Vec3{0, DieEdge + 0.02f, 0});
    seeded.RunFrames(2);
    DiceTestAccess::Release(below);
    DiceTestAccess::Release(above);
    ASSERT_LT(seeded.RunUntil([&] { return DiceTestAccess::HasLanded(above); }, 5), 5);
    ASSERT_EQ(above.GetDiceValue(), 0);
    const Vec3 lies = above.GetObject().GetPosition();
    ASSERT_GT(lies.y, DieRestHeight + DieEdge / 2) << "it lies on the other die";

    SeededRandom twin(Seed);
    const float x = twin.RangeFloat(-3, 3);
    const float z = twin.RangeFloat(-3, 0);
    ASSERT_GT(std::hypot(x - spot.x, z - spot.z), DieEdge * 1.5f) << "choose another seed";
    seeded.runner.RunFrame(Frame);
    EXPECT_EQ(above.GetObject().GetPosition(), (Vec3{x, lies.y, z}));
    EXPECT_FALSE(DiceTestAccess::HasLanded(above));
    ASSERT_LT(seeded.RunUntil([&] { return above.IsStopped(); }, 30), 30);
    EXPECT_EQ(above.GetDiceValue(), UpFace(above.GetObject()));
}

TEST_F(DiceTest, WhenTwoSensorsTouchTheGroundTheLaterOneInTheArrayWins) {
    // Upside down (face 1 on the board) against a block that is also tagged "Ground": the sensor
    // of face 1 (first in the array) and that of face 3 (third) both touch ground.
    constexpr float SpotX = 1.0f;
    table.Load([&](SceneHost& host) {
        DiceTable::AddBox(host, "GroundBlock", "Ground", BoardLayer,
                          {SpotX + DieEdge / 2 + 0.01f + 0.25f, BoardTop + 0.5f, 0}, {0.5f, 1, 2});
    });
    Dice& dice = LandedDie({SpotX, 0, 0}, Quat::FromAxisAngle({1, 0, 0}, 180));

    ASSERT_EQ(UpFace(dice.GetObject()), 6);
    EXPECT_TRUE(dice.diceSides[0]->OnGround());
    EXPECT_TRUE(dice.diceSides[2]->OnGround());
    EXPECT_EQ(dice.diceSides[0]->sideValue, 6);
    EXPECT_EQ(dice.diceSides[2]->sideValue, 4);
    EXPECT_EQ(dice.GetDiceValue(), 4);
}

TEST_F(DiceTest, ADieTravelsToItsStandInThreeLegsAndBackWithItsValueUnchanged) {
    table.Load();
    Dice& dice = LandedDie({1, 0, -1});
    SceneObject& die = dice.GetObject();
    const Vec3 spot = die.GetPosition();
    const int value = dice.GetDiceValue();
    ASSERT_EQ(value, 1);

    SendToStand(dice);
    EXPECT_EQ(DiceTestAccess::UpPosition(dice), (Vec3{spot.x, 2, spot.z}));
    EXPECT_EQ(DiceTestAccess::DownPosition(dice), StandRest);

    // Leg 1 rises straight up, leg 2 crosses at height 2, leg 3 comes down over the stand.
    std::array<int, 4> framesInLeg{};
    while (dice.GetMovingToStand()) {
        int leg = DiceTestAccess::StepMoving(dice);
        ASSERT_GE(leg, 1);
        ASSERT_LE(leg, 3);
        ++framesInLeg[static_cast<std::size_t>(leg)];
        Quat rotation = die.GetRotation();
        table.runner.RunFrame(Frame);
        Vec3 p = die.GetPosition();
        ASSERT_LE(DegreesBetween(rotation, die.GetRotation()), Dice::TurnSpeed * Frame + 0.05f);
        if (leg == 1) {
            ASSERT_EQ(p.x, spot.x);
            ASSERT_EQ(p.z, spot.z);
        } else if (leg == 2) {
            ASSERT_EQ(p.y, 2.0f);
        } else {
            ASSERT_EQ(p.x, StandCrossing.x);
            ASSERT_EQ(p.z, StandCrossing.z);
        }
        ASSERT_FALSE(dice.GetIsOnStand() && dice.GetMovingToStand());
        ASSERT_LT(framesInLeg[static_cast<std::size_t>(leg)], 60);
    }
    // (2 - 1.09) / (20 / 60) rounds up to 3 frames; (2 - 0.2) to 6.
    EXPECT_EQ(framesInLeg[1], 3);
    EXPECT_EQ(framesInLeg[3], 6);
    EXPECT_EQ(die.GetPosition(), StandRest);
    EXPECT_TRUE(dice.GetIsOnStand());
    EXPECT_EQ(DiceTestAccess::StepMoving(dice), 3);
    EXPECT_EQ(dice.GetDiceValue(), value);
    EXPECT_TRUE(dice.IsStopped());
    ExpectFaceUpAndSquare(dice);

    // The way back: it stays on its stand until it has risen above it.
    dice.SetStandNumber(99);
    dice.SetMovingToBoard(true);
    EXPECT_EQ(DiceTestAccess::BoardPosition(dice), spot);
    EXPECT_FALSE(DiceTestAccess::WaitForFreeSpace(dice));
    table.runner.RunFrame(Frame);
    EXPECT_TRUE(dice.GetIsOnStand());
    EXPECT_EQ(DiceTestAccess::StepMoving(dice), 3);
    RunTrip(dice, [&] { return dice.GetMovingToBoard(); });
    EXPECT_EQ(die.GetPosition(), spot);
    EXPECT_FALSE(dice.GetIsOnStand());
    EXPECT_EQ(DiceTestAccess::StepMoving(dice), 1);
    EXPECT_EQ(dice.GetDiceValue(), value);
    EXPECT_TRUE(dice.IsStopped());
    EXPECT_EQ(UpFace(die), value);
}

// A die read while it lay turned (against the wall, askew to the table) is kept readable: it
// turns on its way so that the face it was read as is on top and its sides are square.
TEST_F(DiceTest, AKeptDieSitsOnItsStandFaceUpAndSquareWithItsValue) {
    table.Load();
    for (const Vec3 degrees :
         {Vec3{0, 37, 0}, Vec3{90, 20, 0}, Vec3{0, 200, 90}, Vec3{180, 10, 0}}) {
        SCOPED_TRACE(testing::Message() << degrees.x << " " << degrees.y << " " << degrees.z);
        Dice& dice = LandedDie({1, 0, -1}, Quat::FromEuler(degrees));
        const int value = dice.GetDiceValue();
        ASSERT_GE(value, 1);
        SendToStand(dice);
        RunTrip(dice, [&] { return dice.GetMovingToStand(); });
        ASSERT_TRUE(dice.GetIsOnStand());
        EXPECT_EQ(dice.GetDiceValue(), value);
        ExpectFaceUpAndSquare(dice);
        dice.GetObject().SetActive(false);
    }
}

TEST_F(DiceTest, RollDiceOnADieOnAStandChangesNothing) {
    table.Load();
    Dice& dice = LandedDie({1, 0, -1});
    SendToStand(dice);
    RunTrip(dice, [&] { return dice.GetMovingToStand(); });
    ASSERT_TRUE(dice.GetIsOnStand());
    RigidBody& body = DiceTestAccess::Body(dice);

    dice.RollDice();
    EXPECT_TRUE(DiceTestAccess::HasLanded(dice));
    EXPECT_TRUE(body.GetIsKinematic());
    EXPECT_FALSE(body.GetUseGravity());
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_TRUE(body.TakePushes().empty());
    EXPECT_TRUE(dice.IsStopped());
    table.RunSeconds(1);
    EXPECT_EQ(dice.GetObject().GetPosition(), StandRest);
    EXPECT_EQ(dice.GetDiceValue(), 1);
}

TEST_F(DiceTest, ATripHaltsWhileTheTimeScaleIsZeroAndResumesAfterwards) {
    table.Load();
    Dice& dice = LandedDie({1, 0, -1});
    SendToStand(dice);
    table.RunFrames(5);
    ASSERT_TRUE(dice.GetMovingToStand());
    const Vec3 halted = dice.GetObject().GetPosition();
    const int leg = DiceTestAccess::StepMoving(dice);

    table.runner.GetClock().SetTimeScale(0);
    table.RunFrames(60);
    EXPECT_EQ(dice.GetObject().GetPosition(), halted);
    EXPECT_EQ(DiceTestAccess::StepMoving(dice), leg);
    EXPECT_TRUE(dice.GetMovingToStand());

    table.runner.GetClock().SetTimeScale(1);
    RunTrip(dice, [&] { return dice.GetMovingToStand(); });
    EXPECT_EQ(dice.GetObject().GetPosition(), StandRest);
}

TEST_F(DiceTest, SentBackToASpotThatAnotherDieNowHoldsItComesDownOnAFreeRandomSpot) {
    constexpr std::uint64_t Seed = 5;
    DiceTable seeded(Seed);
    seeded.Load();
    Dice& kept = seeded.AddDie({1, DieRestHeight + 0.05f, -1});
    seeded.RunFrames(2);
    DiceTestAccess::Release(kept);
    ASSERT_LT(seeded.RunUntil([&] { return kept.IsStopped(); }, 5), 5);
    const Vec3 spot = kept.GetObject().GetPosition();
    SendToStand(kept);
    seeded.RunSeconds(1);
    ASSERT_TRUE(kept.GetIsOnStand());

    Dice& other = seeded.AddDie({spot.x, DieRestHeight + 0.05f, spot.z});
    seeded.RunFrames(2);
    DiceTestAccess::Release(other);
    ASSERT_LT(seeded.RunUntil([&] { return other.IsStopped(); }, 5), 5);
    const Vec3 otherRest = other.GetObject().GetPosition();

    // Nothing has drawn yet, so the first spot is the twin's first pair of draws.
    SeededRandom twin(Seed);
    float x = twin.RangeFloat(-3, 3);
    float z = twin.RangeFloat(-3, 0);
    ASSERT_GT(std::hypot(x - spot.x, z - spot.z), DieEdge * 1.5f) << "choose another seed";

    kept.SetStandNumber(99);
    kept.SetMovingToBoard(true);
    EXPECT_EQ(DiceTestAccess::BoardPosition(kept), (Vec3{x, DieRestHeight, z}));
    EXPECT_EQ(DiceTestAccess::UpPosition(kept), (Vec3{x, 2, z}));
    EXPECT_FALSE(DiceTestAccess::WaitForFreeSpace(kept));
    EXPECT_TRUE(kept.GetMovingToBoard());

    seeded.RunSeconds(1.5f);
    EXPECT_FALSE(kept.GetMovingToBoard());
    EXPECT_EQ(kept.GetObject().GetPosition(), (Vec3{x, DieRestHeight, z}));
    EXPECT_EQ(other.GetObject().GetPosition(), otherRest);
}

TEST_F(DiceTest, OnABoardWithNoFreeSpotTheSearchStopsAfterItsLastTryAndKeepsThatSpot) {
    constexpr std::uint64_t Seed = 3;
    DiceTable seeded(Seed);
    // A block on layer 0 covers every spot that the search can draw.
    seeded.Load([](SceneHost& host) {
        DiceTable::AddBox(host, "Crowd", "Untagged", 0, {0, 1.5f, -1.5f}, {7.5f, 2, 3.8f});
    });
    Dice& dice = seeded.AddDie({1, 2, -1});
    seeded.RunFrames(2);
    dice.SetBoardPosition();

    dice.SetMovingToBoard(true);

    SeededRandom twin(Seed);
    Vec3 last;
    for (int i = 0; i < Dice::MaxFreeSpaceTries; ++i) {
        float x = twin.RangeFloat(-3, 3);
        float z = twin.RangeFloat(-3, 0);
        last = {x, DieRestHeight, z};
    }
    EXPECT_EQ(DiceTestAccess::BoardPosition(dice), last);
    EXPECT_EQ(DiceTestAccess::UpPosition(dice), (Vec3{last.x, 2, last.z}));
    EXPECT_FALSE(DiceTestAccess::WaitForFreeSpace(dice));
    EXPECT_TRUE(dice.GetMovingToBoard());
    // Exactly that many spots were drawn.
    EXPECT_EQ(seeded.runner.GetRandom().RangeFloat(0, 1), twin.RangeFloat(0, 1));
}

TEST_F(DiceTest, ReInitDicePutsTheDieBackOnItsStartSpotUnthrownAndOffItsStand) {
    table.Load();
    Dice& dice = table.AddDie(StartSpot);
    table.RunFrames(2);
    DiceTestAccess::Release(dice);
    ASSERT_LT(table.RunUntil([&] { return dice.IsStopped(); }, 5), 5);
    SendToStand(dice);
    RunTrip(dice, [&] { return dice.GetMovingToStand(); });
    ASSERT_TRUE(dice.GetIsOnStand());
    const Quat rotation = dice.GetObject().GetRotation();

    dice.ReInitDice();
    EXPECT_EQ(dice.GetObject().GetPosition(), StartSpot);
    EXPECT_TRUE(SameRotation(dice.GetObject().GetRotation(), rotation));
    EXPECT_FALSE(dice.GetIsOnStand());
    EXPECT_EQ(dice.GetStandNumber(), 0);
    EXPECT_EQ(DiceTestAccess::StepMoving(dice), 1);
    EXPECT_EQ(dice.GetDiceValue(), 0);
    EXPECT_FALSE(DiceTestAccess::HasLanded(dice));
    EXPECT_TRUE(DiceTestAccess::InitialPosition(dice));
    EXPECT_TRUE(DiceTestAccess::Body(dice).GetIsKinematic());
    EXPECT_FALSE(DiceTestAccess::Body(dice).GetUseGravity());
    EXPECT_TRUE(dice.IsStopped());

    table.RunSeconds(1);
    EXPECT_EQ(dice.GetObject().GetPosition(), StartSpot);
    EXPECT_TRUE(dice.IsStopped());
    EXPECT_EQ(dice.GetDiceValue(), 0);
}

TEST_F(DiceTest, ADieThatLeavesTheTableIsPutBackOnItsStartSpotAndThrownAgain) {
    table.Load();
    Dice& dice = table.AddDie(StartSpot);
    table.RunFrames(2);
    dice.RollDice();
    table.RunFrames(3);
    // Past the walls, it falls off the table.
    dice.GetObject().SetPosition({BoardMaxX + 3, 2, 0});

    bool putBack = false;
    float t = 0;
    for (; t < 20 && !dice.IsStopped(); t += Frame) {
        table.runner.RunFrame(Frame);
        putBack = putBack || dice.GetObject().GetPosition() == StartSpot;
    }
    EXPECT_TRUE(putBack);
    ASSERT_TRUE(dice.IsStopped());
    Vec3 p = dice.GetObject().GetPosition();
    EXPECT_GT(p.x, BoardMinX);
    EXPECT_LT(p.x, BoardMaxX);
    EXPECT_NEAR(p.y, DieRestHeight, 0.02f);
    EXPECT_EQ(dice.GetDiceValue(), UpFace(dice.GetObject()));
}

}  // namespace
}  // namespace dice_test
