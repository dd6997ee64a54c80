// Trigger contacts on real Bullet: a die's face sensors report the ground they truly touch, never
// their own die, and hear of a ground that leaves by lifting, removal or deactivation.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <random>
#include <string>

#include "physics/PhysicsTable.h"
#include "platform/Template.h"

namespace physics_test {
namespace {

constexpr float Step = SceneRunner::FixedStepSeconds;

class PhysicsTriggerTest : public testing::Test {
protected:
    // A die lying flat on the board, asleep, with its contact logs cleared.
    TestDie RestingDie(const std::function<void(SceneHost&)>& extra = {}) {
        TestDie die;
        table.Load([&](SceneHost& host) {
            die = PhysicsTable::AddDie(host, {0, 1.2f, 0});
            if (extra) {
                extra(host);
            }
        });
        EXPECT_LT(table.RunUntil([&] { return die.body->IsSleeping(); }, 4), 4);
        ClearLogs(die);
        return die;
    }

    static void ClearLogs(const TestDie& die) {
        for (ContactLog* sensor : die.sensors) {
            sensor->Clear();
        }
    }

    static int GroundStays(const TestDie& die) {
        int stays = 0;
        for (ContactLog* sensor : die.sensors) {
            stays += sensor->stays["Ground"];
        }
        return stays;
    }

    PhysicsTable table;
};

// A throw as the game makes one: force (fx, fy, fz x 10) and a torque, each for one step.
class PhysicsThrowTest : public PhysicsTriggerTest, public testing::WithParamInterface<int> {};

TEST_P(PhysicsThrowTest, AThrownDieSettlesAndOnlyTheSensorOfItsDownFaceReportsTheGround) {
    std::mt19937 draw(static_cast<unsigned>(GetParam()));
    auto between = [&](int low, int high) {
        return static_cast<float>(std::uniform_int_distribution<int>(low, high - 1)(draw));
    };
    TestDie die;
    table.Load([&](SceneHost& host) {
        die = PhysicsTable::AddDie(host, {0, DieRestHeight, -1.5f});
    });
    die.body->SetIsKinematic(true);
    table.RunSeconds(0.1f);

    die.Throw({between(-20, 20), between(10, 50), between(-20, 20) * 10},
              {between(100, 500), between(100, 500), between(100, 500)});
    table.runner.RunFrame(Step);
    ASSERT_FALSE(die.body->IsSleeping());
    EXPECT_LT(table.RunUntil([&] { return die.body->IsSleeping(); }, 4), 4);

    int down = die.DownFace();
    EXPECT_GT(die.DownAlignment(), 0.999f);
    ClearLogs(die);
    table.runner.RunFrame(Step);
    for (int face = 0; face < 6; ++face) {
        SCOPED_TRACE("face " + std::to_string(face));
        EXPECT_EQ(die.sensors[face]->OnGround(), face == down);
        EXPECT_EQ(die.sensors[face]->stays["Ground"], face == down ? 1 : 0);
        EXPECT_FALSE(die.sensors[face]->touching.contains("Dice"));
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, PhysicsThrowTest, testing::Range(1, 9));

TEST_F(PhysicsTriggerTest, LiftingADieOffTheBoardEndsTheContactAndPuttingItBackRenewsIt) {
    TestDie die = RestingDie();
    ContactLog& bottom = *die.sensors[3];
    die.body->SetIsKinematic(true);
    // Its bottom sensor now hovers 1 cm above the board: near enough for Bullet to keep the old
    // contact points, too far to touch.
    die.object->SetPosition({0, DieRestHeight + 0.05f, 0});
    table.runner.RunFrame(Step);
    EXPECT_EQ(bottom.exits["Ground"], 1);
    EXPECT_FALSE(bottom.OnGround());

    die.object->SetPosition({0, 3, 0});
    table.RunSeconds(0.2f);
    EXPECT_EQ(GroundStays(die), 0);
    EXPECT_EQ(bottom.exits["Ground"], 1);

    // A query in between brings Bullet up to date first; the step must still see the move.
    die.object->SetPosition({1, DieRestHeight, 0});
    std::array<SceneObject*, 1> found{};
    EXPECT_EQ(table.runner.GetPhysics().OverlapBox({1, DieRestHeight, 0}, {0.3f, 0.3f, 0.3f}, {},
                                                   1 << DieLayer, found),
              1);
    table.runner.RunFrame(Step);
    EXPECT_TRUE(bottom.OnGround());
    EXPECT_EQ(GroundStays(die), 1);
}

// A die led along a path, one position per step, and whether its bottom sensor then lies on a
// ground: a sensor must report exactly where its die is at every step, however far it was carried,
// and meet a ground it never was near before.
struct Carry {
    std::string name;
    int steps;
    std::function<Vec3(int step)> position;
    std::function<bool(int step)> onGround;
};

void PrintTo(const Carry& carry, std::ostream* out) {
    *out << carry.name;
}

// A second ground far beyond the board's north wall, its top 2 m up.
constexpr Vec3 PedestalCenter{0, 1.75f, 12};
constexpr Vec3 PedestalSize{2, 0.5f, 2};
constexpr float PedestalRestHeight = PedestalCenter.y + PedestalSize.y / 2 + DieEdge / 2;

class PhysicsCarryTest : public PhysicsTriggerTest, public testing::WithParamInterface<Carry> {};

TEST_P(PhysicsCarryTest, TheBottomSensorReportsAGroundAtEveryStepItLiesThere) {
    const Carry& carry = GetParam();
    TestDie die = RestingDie([](SceneHost& host) {
        SceneObject& pedestal = host.CreateObject("Pedestal");
        pedestal.SetTag("Ground");
        pedestal.SetPosition(PedestalCenter);
        pedestal.AddComponent<BoxCollider>(PedestalSize);
    });
    ContactLog& bottom = *die.sensors[3];
    die.body->SetIsKinematic(true);
    int groundSteps = 0;
    int exits = 0;
    for (int step = 0; step < carry.steps; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        bool wasOnGround = bottom.OnGround();
        die.object->SetPosition(carry.position(step));
        table.runner.RunFrame(Step);
        bool onGround = carry.onGround(step);
        groundSteps += onGround ? 1 : 0;
        exits += wasOnGround && !onGround ? 1 : 0;
        ASSERT_EQ(bottom.OnGround(), onGround);
        ASSERT_EQ(bottom.stays["Ground"], groundSteps);
        ASSERT_EQ(bottom.exits["Ground"], exits);
    }
    EXPECT_EQ(GroundStays(die), groundSteps);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PhysicsCarryTest,
    testing::Values(Carry{
                        "SlidOverTheBoard", 80,
                        [](int step) {
                            return Vec3{-2.0f + 0.05f * static_cast<float>(step), DieRestHeight, 0};
                        },
                        [](int) { return true; }},
                    Carry{"LiftedClearAndSetBack", 20,
                          [](int step) {
                              return Vec3{0, DieRestHeight + (step % 10 < 5 ? 0.1f : 0.0f), 0};
                          },
                          [](int step) { return step % 10 >= 5; }},
                    Carry{"CarriedOverTheWallOntoAnotherGround", 70,
                          [](int step) {
                              return step < 60 ? Vec3{0, 3.0f, 0.2f * static_cast<float>(step)}
                                               : Vec3{0, PedestalRestHeight, PedestalCenter.z};
                          },
                          [](int step) { return step >= 60; }}),
    [](const testing::TestParamInfo<Carry>& test) { return test.param.name; });

// A trigger of its own on a child of a die, beside the die's face sensors but turned, or with its
// box off its centre, so that it reaches down into the board only in its own pose.
struct Fin {
    std::string name;
    Quat rotation;
    Vec3 size;
    Vec3 center;
};

void PrintTo(const Fin& fin, std::ostream* out) {
    *out << fin.name;
}

class PhysicsFinTest : public PhysicsTriggerTest, public testing::WithParamInterface<Fin> {};

TEST_P(PhysicsFinTest, ATriggerBesideTheFaceSensorsIsPlacedInItsOwnPoseAtEveryStep) {
    const Fin& fin = GetParam();
    ContactLog* log = nullptr;
    TestDie die = RestingDie([&](SceneHost& host) {
        SceneObject& object = host.CreateObject("Fin", host.FindObject("Die"));
        object.SetLocalPosition({DieEdge, 0, 0});
        object.SetLocalRotation(fin.rotation);
        object.AddComponent<BoxCollider>(fin.size, fin.center, true);
        log = &object.AddComponent<ContactLog>();
    });
    ASSERT_TRUE(log->OnGround());
    log->Clear();
    die.body->SetIsKinematic(true);
    for (int step = 0; step < 40; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        die.object->SetPosition({-2.0f + 0.05f * static_cast<float>(step), DieRestHeight, 0});
        table.runner.RunFrame(Step);
        ASSERT_EQ(log->stays["Ground"], step + 1);
        ASSERT_EQ(log->exits["Ground"], 0);
    }
    EXPECT_EQ(GroundStays(die), 40);
}

INSTANTIATE_TEST_SUITE_P(
    Poses, PhysicsFinTest,
    testing::Values(
        Fin{"TurnedUpright", Quat::FromAxisAngle({1, 0, 0}, 90), {0.04f, 0.04f, 1.0f}, {}},
        Fin{"OffItsCentre", Quat{}, {0.04f, 0.04f, 0.04f}, {0, -DieEdge / 2 - 0.04f, 0}}),
    [](const testing::TestParamInfo<Fin>& test) { return test.param.name; });

enum class Departure { Destroyed, Deactivated };

class PhysicsGroundLeavesTest : public PhysicsTriggerTest,
                                public testing::WithParamInterface<Departure> {};

TEST_P(PhysicsGroundLeavesTest, TheSensorOnAGroundThatLeavesHearsOneExit) {
    TestDie die = RestingDie();
    die.body->SetIsKinematic(true);
    SceneObject& board = *table.board;
    if (GetParam() == Departure::Destroyed) {
        table.runner.Destroy(board);
    } else {
        board.SetActive(false);
    }
    table.RunSeconds(0.2f);

    EXPECT_EQ(die.sensors[3]->exits["Ground"], 1);
    EXPECT_FALSE(die.sensors[3]->OnGround());
    ClearLogs(die);
    table.RunSeconds(0.2f);
    EXPECT_EQ(GroundStays(die), 0);

    if (GetParam() == Departure::Deactivated) {
        board.SetActive(true);
        table.runner.RunFrame(Step);
        EXPECT_TRUE(die.sensors[3]->OnGround());
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, PhysicsGroundLeavesTest,
                         testing::Values(Departure::Destroyed, Departure::Deactivated),
                         [](const testing::TestParamInfo<Departure>& test) {
                             return test.param == Departure::Destroyed ? "Destroyed"
                                                                       : "Deactivated";
                         });

// On its first contact it fills the scene with triggers and switches its die off.
class Disruptor : public Behaviour {
public:
    explicit Disruptor(const Template& spawn) : _spawn(spawn) {}

    void OnContactStay(SceneObject&) override {
        if (fired) {
            return;
        }
        fired = true;
        for (int i = 0; i < 40; ++i) {
            GetHost().Instantiate(_spawn, {static_cast<float>(i), 10, 0}, {});
        }
        GetObject().GetParent()->SetActive(false);
    }

    bool fired = false;

private:
    const Template& _spawn;
};

TEST_F(PhysicsTriggerTest, HooksThatCreateObjectsAndDeactivateTheirDieMidReportAreSafe) {
    Template spawn("Spawned", [](SceneObject& root) {
        root.AddComponent<BoxCollider>(Vec3{0.3f, 0.3f, 0.3f}, Vec3{}, true);
        root.AddComponent<ContactLog>();
    });
    TestDie die = RestingDie();
    std::vector<Disruptor*> disruptors;
    for (ContactLog* sensor : die.sensors) {
        disruptors.push_back(&sensor->GetObject().AddComponent<Disruptor>(spawn));
    }

    table.runner.RunFrame(Step);
    EXPECT_TRUE(disruptors[3]->fired);
    EXPECT_FALSE(die.object->IsActiveSelf());
    EXPECT_EQ(GroundStays(die), 1);
    EXPECT_EQ(table.runner.GetObjects().size(), 5 + 7 + 40u);

    table.RunSeconds(0.2f);
    EXPECT_EQ(GroundStays(die), 1);

    die.object->SetActive(true);
    table.runner.RunFrame(Step);
    EXPECT_EQ(GroundStays(die), 2);
}

}  // namespace
}  // namespace physics_test
