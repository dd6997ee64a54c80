// The impacts the physics world reports on real Bullet: a die dropped on the board strikes it
// harder from higher up, where it fell, bounce after weaker bounce, and is quiet once it rests;
// dice striking each other and a wall are named as such; a removed die is forgotten.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/physics/BulletWorld.h"
#include "physics/PhysicsTable.h"
#include "platform/Physics.h"
#include "platform/SceneObject.h"

namespace physics_test {
namespace {

struct Heard {
    std::string first;
    std::string second;
    Vec3 point;
    float impulse = 0.0f;
    int frame = 0;
};

// Runs frames for that long and keeps every impact that a frame's behaviours could read.
std::vector<Heard> Listen(PhysicsTable& table, float seconds) {
    std::vector<Heard> heard;
    int frame = 0;
    for (float t = 0; t < seconds; t += Frame) {
        table.runner.RunFrame(Frame);
        ++frame;
        for (const PhysicsImpact& impact : table.runner.GetPhysics().GetImpacts()) {
            heard.push_back({impact.first->GetTag(), impact.second->GetTag(), impact.point,
                             impact.impulse, frame});
        }
    }
    return heard;
}

bool Between(const Heard& heard, const std::string& a, const std::string& b) {
    return (heard.first == a && heard.second == b) || (heard.first == b && heard.second == a);
}

class PhysicsImpactTest : public testing::Test {
protected:
    PhysicsTable table;
};

// The first blow of a die dropped flat from each height, and how many it struck in all.
TEST_F(PhysicsImpactTest, ADroppedDieStrikesTheBoardHarderFromHigherUpAndFallsQuietAtRest) {
    float previousFirst = 0.0f;
    for (float height : {1.2f, 2.0f, 3.5f}) {
        SCOPED_TRACE(height);
        PhysicsTable drop;
        TestDie die;
        drop.Load([&](SceneHost& host) { die = PhysicsTable::AddDie(host, {1.5f, height, -1}); });
        std::vector<Heard> heard = Listen(drop, 3.0f);

        ASSERT_FALSE(heard.empty());
        const Heard& first = heard.front();
        EXPECT_TRUE(Between(first, "Dice", "Ground")) << first.first << " on " << first.second;
        EXPECT_NEAR(first.point.x, 1.5f, DieEdge / 2);
        // Within the depth a falling die sinks into the board in one step.
        EXPECT_NEAR(first.point.y, BoardTop, 0.1f);
        EXPECT_NEAR(first.point.z, -1.0f, DieEdge / 2);
        // A fall from h strikes with m·√(2gh) and a little more for the bounce.
        float fallSpeed = std::sqrt(2 * BulletWorld::Gravity * (height - DieRestHeight));
        EXPECT_GT(first.impulse, 0.8f * fallSpeed);
        EXPECT_LT(first.impulse, 1.6f * fallSpeed);
        EXPECT_GT(first.impulse, previousFirst) << "higher, harder";
        previousFirst = first.impulse;
        for (const Heard& later : heard) {
            EXPECT_LE(later.impulse, first.impulse) << "no bounce strikes harder than the fall";
        }
        ASSERT_TRUE(die.body->IsSleeping());
        EXPECT_LT(heard.back().frame, 2 * 60) << "nothing is heard of a die lying still";
    }
}

TEST_F(PhysicsImpactTest, DiceStrikingEachOtherAndAWallAreNamedByTheirTags) {
    TestDie resting;
    TestDie thrown;
    table.Load([&](SceneHost& host) {
        resting = PhysicsTable::AddDie(host, {3.0f, DieRestHeight, 0});
        thrown = PhysicsTable::AddDie(host, {0.0f, DieRestHeight + 0.3f, 0});
    });
    resting.body->SetUseGravity(false);
    resting.body->SetIsKinematic(true);
    thrown.Throw({8, 0, 0}, {}, ForceMode::VelocityChange);
    std::vector<Heard> heard = Listen(table, 1.0f);

    bool dieOnDie = false;
    for (const Heard& impact : heard) {
        dieOnDie = dieOnDie || Between(impact, "Dice", "Dice");
    }
    EXPECT_TRUE(dieOnDie);

    thrown.object->SetPosition({0.0f, 1.5f, 2.0f});
    thrown.Throw({0, 0, 8}, {}, ForceMode::VelocityChange);
    bool onWall = false;
    for (const Heard& impact : Listen(table, 1.0f)) {
        if (Between(impact, "Dice", "Wall")) {
            onWall = true;
            EXPECT_NEAR(impact.point.z, BoardHalfWidth, 0.1f) << "on the wall's face";
        }
    }
    EXPECT_TRUE(onWall);
}

TEST_F(PhysicsImpactTest, AnObjectRemovedAfterAStepIsNoLongerNamed) {
    TestDie die;
    table.Load([&](SceneHost& host) { die = PhysicsTable::AddDie(host, {0, 2, 0}); });
    BulletWorld& world = table.runner.GetBulletWorld();
    while (world.GetImpacts().empty() && world.GetStepCount() < 200) {
        world.Step(SceneRunner::FixedStepSeconds);
    }
    ASSERT_FALSE(world.GetImpacts().empty());
    world.RemoveObject(*die.object);
    EXPECT_TRUE(world.GetImpacts().empty());
}

}  // namespace
}  // namespace physics_test
