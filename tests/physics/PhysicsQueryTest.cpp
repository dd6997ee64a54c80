// The physics queries on real Bullet: the box overlap by layer mask and the tap ray.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "physics/PhysicsTable.h"

namespace physics_test {
namespace {

// Two kinds of question are put to the physics world on a table with real dice: which objects a
// box touches, and what a ray from above meets first. The overlap test is one body run over a
// table of cases, each giving the box, its turn, the layer mask, the room in the result buffer and
// the names that may come back. The ray test is a single sequence, in which colliders are taken
// out of the ray's way one after another, so its steps depend on their order.
struct OverlapCase {
    const char* name;
    Vec3 center;
    Vec3 halfExtents;
    float turnDegrees;  // about y
    // Bit n stands for layer n, so 9 = 1 + 8 asks for layers 0 and 3, and the board's layer needs
    // 1 << 8.
    int layerMask;
    std::size_t capacity;
    int expectedCount;
    // Names that may be found, not names that must be: when the buffer holds one and two dice
    // match, either die is a right answer.
    std::set<std::string> allowed;
};

class PhysicsOverlapTest : public testing::TestWithParam<OverlapCase> {
protected:
    PhysicsTable table;
};

// Die A (layer 3) and die B (layer 0) lie flat on the board (layer 8) at z = 1, x = 1 and -1.
TEST_P(PhysicsOverlapTest, FindsTheCollidersInTheBoxOnTheMaskedLayers) {
    const OverlapCase& query = GetParam();
    TestDie dieA;
    TestDie dieB;
    table.Load([&](SceneHost& host) {
        dieA = PhysicsTable::AddDie(host, {1, DieRestHeight, 1});
        dieA.object->SetName("DieA");
        dieB = PhysicsTable::AddDie(host, {-1, DieRestHeight, 1});
        dieB.object->SetName("DieB");
        // With A on layer 3 and B on layer 0, mask 9 finds both only if each of its two bits is
        // honoured.
        dieB.object->SetLayer(0);
    });
    table.RunSeconds(0.5f);

    std::vector<SceneObject*> found(query.capacity, nullptr);
    int count = table.runner.GetPhysics().OverlapBox(query.center, query.halfExtents,
                                                     Quat::FromEuler({0, query.turnDegrees, 0}),
                                                     query.layerMask, found);

    // This must stop the test on a mismatch, since the count is used as an offset into the buffer
    // just below.
    ASSERT_EQ(count, query.expectedCount);
    // A die reported twice would collapse to one entry here and fail the size check.
    std::set<SceneObject*> distinct(found.begin(), found.begin() + count);
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(count));
    for (SceneObject* object : distinct) {
        EXPECT_TRUE(query.allowed.contains(object->GetName())) << object->GetName();
    }
}

constexpr Vec3 DieHalf{0.36f, 0.36f, 0.36f};

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsOverlapTest,
    testing::Values(
        OverlapCase{"DieOnLayer3WithMask9", {1, DieRestHeight, 1}, DieHalf, 0, 9, 4, 1, {"DieA"}},
        OverlapCase{
            "DieOnLayer3WithMaskOfLayer5", {1, DieRestHeight, 1}, DieHalf, 0, 1 << 5, 4, 0, {}},
        OverlapCase{"BothDiceWithMask9",
                    {0, DieRestHeight, 1},
                    {1.5f, 0.3f, 0.3f},
                    0,
                    9,
                    4,
                    2,
                    {"DieA", "DieB"}},
        OverlapCase{"NoMoreThanTheBufferHolds",
                    {0, DieRestHeight, 1},
                    {1.5f, 0.3f, 0.3f},
                    0,
                    9,
                    1,
                    1,
                    {"DieA", "DieB"}},
        OverlapCase{
            "BoardOnlyWithItsLayer", {0, 0.5f, -2}, {0.2f, 0.2f, 0.2f}, 0, 1 << 8, 4, 1, {"Board"}},
        OverlapCase{"BoardNotWithMask9", {0, 0.5f, -2}, {0.2f, 0.2f, 0.2f}, 0, 9, 4, 0, {}},
        OverlapCase{
            "SensorsAloneAreNeverFound", {1, 1.28f, 1}, {0.2f, 0.01f, 0.2f}, 0, ~0, 4, 0, {}},
        OverlapCase{"TurnedBoxWhoseBoundsReachTheDieButNotItself",
                    {0.2f, DieRestHeight, 0.2f},
                    {1.0f, 0.1f, 0.05f},
                    45,
                    ~0,
                    4,
                    0,
                    {}}),
    [](const testing::TestParamInfo<OverlapCase>& test) { return std::string(test.param.name); });

class PhysicsRayTest : public testing::Test {
protected:
    PhysicsTable table;
};

TEST_F(PhysicsRayTest, TheRayHitsTheNearestTappableColliderOfAnActiveObject) {
    TestDie lower;
    TestDie upper;
    table.Load([&](SceneHost& host) {
        lower = PhysicsTable::AddDie(host, {0, DieRestHeight, 0});
        upper = PhysicsTable::AddDie(host, {0, 3, 0});
    });
    // Held kinematic, the upper die stays at height 3 above the lower one for the whole test.
    upper.body->SetIsKinematic(true);
    table.RunSeconds(0.5f);
    BulletWorld& world = table.runner.GetBulletWorld();
    // The direction has length 2 on purpose: the distances checked below are in world units, so
    // they hold only if its length does not scale them.
    auto castDown = [&](float maxDistance = 20) {
        return world.Raycast({0, 10, 0}, {0, -2, 0}, maxDistance);
    };

    // The top sensor lies above the die's top face; triggers take no taps.
    auto hit = castDown();
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, upper.object);
    EXPECT_NEAR(hit->point.y, 3 + DieEdge / 2, 1e-3f);
    EXPECT_NEAR(hit->distance, 10 - 3 - DieEdge / 2, 1e-3f);
    // A ray of 6 from height 10 ends at 4, still above the upper die.
    EXPECT_FALSE(castDown(6).has_value());

    // No frame is run between these changes and the casts, so each cast must see the new state at
    // once.
    upper.object->SetActive(false);
    hit = castDown();
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, lower.object);
    EXPECT_NEAR(hit->point.y, DieRestHeight + DieEdge / 2, 0.01f);

    lower.object->GetComponent<BoxCollider>()->tappable = false;
    hit = castDown();
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, table.board);

    upper.object->SetActive(true);
    hit = castDown();
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, upper.object);
    EXPECT_FALSE(world.Raycast({0, 10, 0}, {0, 1, 0}, 20).has_value());
}

}  // namespace
}  // namespace physics_test
