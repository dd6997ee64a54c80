// Transforms: Euler degrees in and out, and world values composed through parents.
#include <gtest/gtest.h>

#include "host/scene/SceneRunner.h"
#include "support/MemoryStore.h"

namespace {

// Checks Euler conversion and parent-to-child transforms by comparing vectors one component at a
// time, each within 0.001. The round trip compares where both rotations carry the same vector,
// since different Euler triples can describe one rotation. In the parent-child test, the pose
// given to the parent first stays in force for every later check.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST(Quat, EulerDegreesRoundTrip) {
    for (Vec3 degrees : {Vec3{0, 135, 0}, Vec3{30, 45, 60}, Vec3{270, 10, 350}, Vec3{90, 20, 0}}) {
        SCOPED_TRACE(testing::Message() << degrees.x << " " << degrees.y << " " << degrees.z);
        ExpectNear(Quat::FromEuler(Quat::FromEuler(degrees).ToEuler()).Rotate({1, 2, 3}),
                   Quat::FromEuler(degrees).Rotate({1, 2, 3}));
    }
    ExpectNear(Quat::FromEuler({30, 45, 60}).ToEuler(), {30, 45, 60});
    ExpectNear(Quat::FromEuler({0, 90, 0}).Rotate({0, 0, 1}), {1, 0, 0});
    ExpectNear(Quat::FromEuler({90, 0, 0}).Rotate({0, 1, 0}), {0, 0, 1});
}

TEST(SceneObjectTransform, ChildFollowsParentPositionRotationAndScale) {
    MemoryStore store;
    SceneRunner runner(store, 1);
    SceneObject& parent = runner.CreateObject("Parent");
    SceneObject& child = runner.CreateObject("Child", &parent);
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({0, 0, 1});

    // (0, 0, 1) scales to (0, 0, 2), turns about y to (2, 0, 0), then shifts by 10 in x.
    ExpectNear(child.GetPosition(), {12, 0, 0});
    child.SetPosition({10, 4, 0});
    // The offset (0, 4, 0) lies on the turn's axis, so only the scale changes it: 4 / 2 = 2.
    ExpectNear(child.GetLocalPosition(), {0, 2, 0});
    child.SetRotation(Quat::Identity());
    // Undoing the parent's 90 degrees takes -90, which is reported as 270.
    ExpectNear(child.GetLocalRotation().ToEuler(), {0, 270, 0});
}

}  // namespace
