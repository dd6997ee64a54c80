// Rigid bodies on real Bullet through the scene host: settling and sleep, kinematic and gravity
// switches, the four force modes, the spin cap, walls, removal mid-roll, a frozen clock, dice
// that land on resting dice or lean on them, and slow drifts that are stilled.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "host/physics/SimulatedBody.h"
#include "physics/PhysicsTable.h"
#include "platform/Clock.h"

namespace physics_test {
namespace {

constexpr float Step = SceneRunner::FixedStepSeconds;

class PhysicsBodyTest : public testing::Test {
protected:
    // A die in mid-air, gravity and damping off, so that one step shows a push alone.
    TestDie FloatingDie(float mass) {
        TestDie die;
        table.Load([&](SceneHost& host) { die = PhysicsTable::AddDie(host, {0, 3, 0}); });
        die.body->mass = mass;
        die.body->angularDamping = 0;
        die.body->SetUseGravity(false);
        table.runner.RunFrame(Step);
        return die;
    }

    // A die as bouncy and with the spin cap of the authored dice, at a pose recorded from a run of
    // throws; a resting one is held kinematic, as the game holds a die once it is read.
    static TestDie RecordedDie(SceneHost& host, Vec3 position, Quat rotation, bool resting) {
        TestDie die = PhysicsTable::AddDie(host, position, rotation.Normalized());
        die.body->restitution = 0.25f;
        die.body->maxAngularVelocity = 20;
        die.body->SetUseGravity(!resting);
        die.body->SetIsKinematic(resting);
        return die;
    }

    PhysicsTable table;
};

TEST_F(PhysicsBodyTest, ADroppedDieSettlesOnTheBoardAndSleeps) {
    TestDie die;
    table.Load([&](SceneHost& host) { die = PhysicsTable::AddDie(host, {0.5f, 2, -1}); });

    float seconds = table.RunUntil([&] { return die.body->IsSleeping(); }, 4);

    EXPECT_TRUE(die.body->IsSleeping());
    EXPECT_LT(seconds, 3.0f);
    EXPECT_NEAR(die.object->GetPosition().y, DieRestHeight, 0.01f);
    EXPECT_NEAR(die.object->GetPosition().x, 0.5f, 0.01f);
    EXPECT_GT(die.DownAlignment(), 0.9999f);
}

TEST_F(PhysicsBodyTest, AKinematicBodyIgnoresGravityCountsAsAsleepAndFollowsItsObject) {
    TestDie die;
    table.Load([&](SceneHost& host) { die = PhysicsTable::AddDie(host, {0, 2, 0}); });
    die.body->SetIsKinematic(true);
    table.runner.RunFrame(Step);
    EXPECT_TRUE(die.body->IsSleeping());
    table.RunSeconds(1);
    EXPECT_EQ(die.object->GetPosition(), (Vec3{0, 2, 0}));
    EXPECT_TRUE(die.body->IsSleeping());

    // Led by game code, as a die carried to its stand, it still counts as asleep.
    die.object->SetPosition({2, 3, 1});
    table.runner.RunFrame(Step);
    EXPECT_TRUE(die.body->IsSleeping());
    EXPECT_EQ(die.object->GetPosition(), (Vec3{2, 3, 1}));
    auto hit = table.runner.GetBulletWorld().Raycast({2, 10, 1}, {0, -1, 0}, 20);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, die.object);
    EXPECT_NEAR(hit->point.y, 3 + DieEdge / 2, 1e-3f);
}

TEST_F(PhysicsBodyTest, ADieMadeKinematicAtRestStaysAsleepAndWakesWhenThrown) {
    TestDie die;
    table.Load([&](SceneHost& host) { die = PhysicsTable::AddDie(host, {0, 1.5f, 0}); });
    ASSERT_LT(table.RunUntil([&] { return die.body->IsSleeping(); }, 4), 4);

    die.body->SetUseGravity(false);
    die.body->SetIsKinematic(true);
    table.RunSeconds(1);
    EXPECT_TRUE(die.body->IsSleeping());

    die.Throw({0, 0, 300}, {0, 0, 0});
    EXPECT_FALSE(die.body->IsSleeping());
    table.runner.RunFrame(Step);
    EXPECT_FALSE(die.body->IsSleeping());
    EXPECT_GT(die.body->GetVelocity().z, 1.0f);
}

TEST_F(PhysicsBodyTest, ADynamicBodyMovedByGameCodeIsTeleportedAndWakes) {
    TestDie die;
    table.Load([&](SceneHost& host) { die = PhysicsTable::AddDie(host, {0, 1.2f, 0}); });
    ASSERT_LT(table.RunUntil([&] { return die.body->IsSleeping(); }, 4), 4);

    die.object->SetPosition({2, 2, -1});
    die.object->SetEulerAngles({0, 30, 0});
    table.runner.RunFrame(Step);
    EXPECT_FALSE(die.body->IsSleeping());
    EXPECT_NEAR(die.object->GetPosition().x, 2, 1e-4f);
    EXPECT_LT(die.object->GetPosition().y, 2.0f);

    EXPECT_LT(table.RunUntil([&] { return die.body->IsSleeping(); }, 4), 4);
    // A flat fall of a metre bounces a little, never far.
    EXPECT_NEAR(die.object->GetPosition().x, 2, 0.05f);
    EXPECT_NEAR(die.object->GetPosition().y, DieRestHeight, 0.01f);
    EXPECT_NEAR(die.object->GetPosition().z, -1, 0.05f);
    EXPECT_NEAR(die.object->GetEulerAngles().y, 30, 2.0f);
}

TEST_F(PhysicsBodyTest, GravityOffKeepsADynamicBodyFloatingUntilItIsOnAgain) {
    TestDie die = FloatingDie(1);
    table.RunSeconds(1);
    EXPECT_EQ(die.object->GetPosition(), (Vec3{0, 3, 0}));

    die.body->SetUseGravity(true);
    table.RunSeconds(0.5f);
    EXPECT_LT(die.object->GetPosition().y, 2.0f);
}

// Recorded from a long run of throws: a die thrown again came down across two dice resting side
// by side. Nothing may turn those: when its contacts did, the die on top rode their turning faces
// and crept for seconds before it slept.
TEST_F(PhysicsBodyTest, ADieLandingAcrossRestingDiceCannotTurnThemAndComesToRest) {
    std::array<TestDie, 2> resting;
    TestDie thrown;
    table.Load([&](SceneHost& host) {
        resting[0] = RecordedDie(host, {0.301f, 0.899f, -0.1605f}, {0, -0.448f, 0, 0.894f}, true);
        resting[1] = RecordedDie(host, {1.471f, 0.9f, -0.1395f},
                                 {-0.3923f, -0.3923f, -0.5883f, 0.5883f}, true);
        thrown = RecordedDie(host, {0.8853f, 1.4414f, 0.2278f},
                             {0.0204f, -0.4413f, 0.4456f, 0.7786f}, false);
    });
    thrown.Throw({0.014f, 0.1404f, -0.0562f}, {0.1647f, 0.0326f, 0.1884f},
                 ForceMode::VelocityChange);

    float fastestTurn = 0;
    float seconds = table.RunUntil(
        [&] {
            for (const TestDie& die : resting) {
                fastestTurn = std::max(fastestTurn, die.body->GetAngularVelocity().Length());
            }
            return thrown.body->IsSleeping();
        },
        4);

    EXPECT_LT(fastestTurn, SimulatedBody::SleepAngularSpeed);
    EXPECT_LT(seconds, 1.5f);
}

// Recorded from a long run of throws: a die came to lean between a wall and a resting die and
// slid down them at some 0.02 m/s, too fast for Bullet to let it sleep and too steadily for it to
// stay near one pose; only the six-second rule stilled it, too late for its throw.
TEST_F(PhysicsBodyTest, ADieCreepingDownAWallAndADieIsStilledWithinTwoSeconds) {
    TestDie leaning;
    table.Load([&](SceneHost& host) {
        RecordedDie(host, {-2.9491f, 0.9f, -0.0733f}, {0.572f, -0.572f, 0.4157f, 0.4157f}, true);
        leaning = RecordedDie(host, {-3.5335f, 1.5794f, 0.013f},
                              {0.4229f, 0.3722f, 0.6203f, 0.5457f}, false);
    });
    leaning.Throw({0.0049f, 0.0002f, -0.0206f}, {-0.0085f, 0.0006f, 0.0188f},
                  ForceMode::VelocityChange);

    EXPECT_LT(table.RunUntil([&] { return leaning.body->IsSleeping(); }, 8), 2.0f);
}

struct DriftCase {
    const char* name;
    Vec3 velocity;
    Vec3 spin;
    bool stilled;
};

class PhysicsDriftTest : public PhysicsBodyTest, public testing::WithParamInterface<DriftCase> {};

// A die that drifts the way a die held by a wall and the dice it leans on drifts, a little each
// second and without end, is stilled a second after its push; one that moves or turns like a die
// still rolling is left to move. Gravity is off, so that only the stilling rules can stop it.
TEST_P(PhysicsDriftTest, ASteadyCreepIsStilledWithinASecondAndAFasterMoveIsNot) {
    const DriftCase& drift = GetParam();
    TestDie die = FloatingDie(1);
    die.body->AddForce(drift.velocity, ForceMode::VelocityChange);
    die.body->AddTorque(drift.spin, ForceMode::VelocityChange);

    float seconds = table.RunUntil([&] { return die.body->IsSleeping(); }, 2);

    EXPECT_EQ(die.body->IsSleeping(), drift.stilled);
    if (drift.stilled) {
        EXPECT_LT(seconds, SimulatedBody::StillSeconds + 0.1f);
    }
}

// The pivot is recorded from a long run of throws: a die perched on the edge of a resting die and
// leaning on the back wall turned some 0.13 rad/s there while its centre drifted 0.045 m/s, for
// seconds, until it slept wedged in the corner with no face read, too late to be thrown again.
INSTANTIATE_TEST_SUITE_P(
    Drifts, PhysicsDriftTest,
    testing::Values(
        DriftCase{"PivotingOnADieEdge", {-0.04f, -0.01f, -0.02f}, {0.09f, 0.03f, 0.09f}, true},
        DriftCase{"SlidingDownAWall", {0.0f, -0.03f, 0.01f}, {0.02f, 0, 0}, true},
        DriftCase{"JitteringInPlace", {0.012f, 0, 0}, {0, 0.012f, 0}, true},
        DriftCase{"Sliding", {0.06f, 0, 0}, {0, 0, 0}, false},
        DriftCase{"Turning", {0, 0, 0}, {0, 0.2f, 0}, false}),
    [](const testing::TestParamInfo<DriftCase>& test) { return std::string(test.param.name); });

struct PushCase {
    const char* name;
    ForceMode mode;
    bool isTorque;
    float amount;
    // The expected change of speed (linear) or spin (about x) in one step, for a mass of 2.
    float expectedChange;
};

// The moment of inertia of a cube of edge s about an axis through its centre is m s^2 / 6.
constexpr float DieMass = 2.0f;
constexpr float Inertia = DieMass * DieEdge * DieEdge / 6;

class PhysicsPushTest : public PhysicsBodyTest, public testing::WithParamInterface<PushCase> {};

TEST_P(PhysicsPushTest, OnePushChangesTheVelocityAsItsModeSays) {
    const PushCase& push = GetParam();
    TestDie die = FloatingDie(DieMass);
    if (push.isTorque) {
        die.body->AddTorque({push.amount, 0, 0}, push.mode);
    } else {
        die.body->AddForce({push.amount, 0, 0}, push.mode);
    }
    table.runner.RunFrame(Step);

    Vec3 change = push.isTorque ? die.body->GetAngularVelocity() : die.body->GetVelocity();
    EXPECT_NEAR(change.x, push.expectedChange, 1e-3f * std::fabs(push.expectedChange));
    EXPECT_NEAR(change.y, 0, 1e-5f);
    EXPECT_NEAR(change.z, 0, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PhysicsPushTest,
    testing::Values(PushCase{"Force", ForceMode::Force, false, 10, 10 * Step / DieMass},
                    PushCase{"Acceleration", ForceMode::Acceleration, false, 10, 10 * Step},
                    PushCase{"Impulse", ForceMode::Impulse, false, 10, 10 / DieMass},
                    PushCase{"VelocityChange", ForceMode::VelocityChange, false, 10, 10},
                    PushCase{"TorqueForce", ForceMode::Force, true, 50, 50 * Step / Inertia},
                    PushCase{"TorqueAcceleration", ForceMode::Acceleration, true, 50, 50 * Step},
                    PushCase{"TorqueImpulse", ForceMode::Impulse, true, 1, 1 / Inertia},
                    PushCase{"TorqueVelocityChange", ForceMode::VelocityChange, true, 3, 3}),
    [](const testing::TestParamInfo<PushCase>& test) { return std::string(test.param.name); });

TEST_F(PhysicsBodyTest, SpinIsCappedAtTheBodysMaximum) {
    TestDie die = FloatingDie(1);
    die.body->AddTorque({30, 40, 0}, ForceMode::VelocityChange);
    table.runner.RunFrame(Step);
    EXPECT_NEAR(die.body->GetAngularVelocity().Length(), 7.0f, 1e-3f);
    EXPECT_NEAR(die.body->GetAngularVelocity().x / die.body->GetAngularVelocity().y, 0.75f, 1e-3f);

    die.body->maxAngularVelocity = 2;
    table.runner.RunFrame(Step);
    EXPECT_NEAR(die.body->GetAngularVelocity().Length(), 2.0f, 1e-3f);
}

struct WallCase {
    const char* name;
    Vec3 velocity;
};

class PhysicsWallTest : public PhysicsBodyTest, public testing::WithParamInterface<WallCase> {};

TEST_P(PhysicsWallTest, ADieThrownHardStaysOnTheBoard) {
    TestDie die;
    table.Load([&](SceneHost& host) { die = PhysicsTable::AddDie(host, {0, 1.2f, 0}); });
    die.Throw(GetParam().velocity, {0, 0, 0}, ForceMode::VelocityChange);

    // A fast die may sink a little into a wall for a step, never far; at 60 m/s it crosses more
    // than a die's edge in one step, so only continuous collision keeps it in.
    float inside = BoardHalfWidth - DieEdge / 4;
    for (float t = 0; t < 4; t += Frame) {
        table.runner.RunFrame(Frame);
        Vec3 p = die.object->GetPosition();
        ASSERT_LT(std::fabs(p.x), inside) << "at " << t << " s";
        ASSERT_LT(std::fabs(p.z), inside) << "at " << t << " s";
        ASSERT_GT(p.y, BoardTop) << "at " << t << " s";
    }
    EXPECT_TRUE(die.body->IsSleeping());
    EXPECT_NEAR(die.object->GetPosition().y, DieRestHeight, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Throws, PhysicsWallTest,
    testing::Values(WallCase{"North", {0, 1, 60}}, WallCase{"South", {0, 1, -60}},
                    WallCase{"East", {60, 1, 0}}, WallCase{"Corner", {45, 1, -45}},
                    WallCase{"UpAndOver", {0, 6, 30}}),
    [](const testing::TestParamInfo<WallCase>& test) { return std::string(test.param.name); });

TEST_F(PhysicsBodyTest, DestroyingARollingDieMidRollLeavesTheOthersRolling) {
    TestDie doomed;
    TestDie other;
    table.Load([&](SceneHost& host) {
        doomed = PhysicsTable::AddDie(host, {0, 1.5f, 0});
        other = PhysicsTable::AddDie(host, {0.8f, 1.5f, 0});
    });
    doomed.Throw({20, 20, 300}, {200, 300, 400});
    other.Throw({-20, 20, 300}, {400, 100, 200});
    table.RunSeconds(0.4f);
    ASSERT_FALSE(doomed.body->IsSleeping());
    Vec3 lastSeen = doomed.object->GetPosition();

    table.runner.Destroy(*doomed.object);
    EXPECT_LT(table.RunUntil([&] { return other.body->IsSleeping(); }, 5), 5);

    std::array<SceneObject*, 4> found{};
    int count = table.runner.GetPhysics().OverlapBox(lastSeen, {0.36f, 0.36f, 0.36f}, {},
                                                     1 << DieLayer, found);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(found[static_cast<std::size_t>(i)], other.object);
    }
}

TEST_F(PhysicsBodyTest, ATimeScaleOfZeroMovesNothing) {
    TestDie die;
    table.Load([&](SceneHost& host) { die = PhysicsTable::AddDie(host, {0, 2, 0}); });
    die.Throw({0, 0, 200}, {100, 0, 0});
    table.RunSeconds(0.2f);
    Vec3 before = die.object->GetPosition();
    long long steps = table.runner.GetBulletWorld().GetStepCount();

    table.runner.GetClock().SetTimeScale(0);
    table.RunSeconds(1);
    EXPECT_EQ(die.object->GetPosition(), before);
    EXPECT_EQ(table.runner.GetBulletWorld().GetStepCount(), steps);

    table.runner.GetClock().SetTimeScale(1);
    table.RunSeconds(0.1f);
    EXPECT_NE(die.object->GetPosition(), before);
}

}  // namespace
}  // namespace physics_test
