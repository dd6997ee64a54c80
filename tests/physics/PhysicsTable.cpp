// The test table: its board, walls and dice.
#include "physics/PhysicsTable.h"

#include <string>

namespace physics_test {

namespace {

// Builds the table the physics tests run on: a board closed in by four walls, and dice with a thin
// trigger sensor on each face. Load registers the scene, adds the board and then whatever the test
// asks for, and must come before frames are run. After that a test throws dice and moves time on
// with RunSeconds or RunUntil. A die's face index is shared by its normals, its sensors and
// DownFace, so their order must stay the same.
constexpr float WallThickness = 0.2f;
constexpr float WallHeight = 3.0f;
constexpr float SensorThickness = 0.04f;
// Narrower than the face, so that a die resting flat puts only its bottom sensor on the ground.
constexpr float SensorWidth = 0.5f;

// Gives the box a collider but no RigidBody, so it is fixed scenery. Walls share the board's layer
// and differ from it by tag.
SceneObject& AddBox(SceneHost& host, const std::string& name, const std::string& tag, Vec3 center,
                    Vec3 size) {
    SceneObject& object = host.CreateObject(name);
    object.SetTag(tag);
    object.SetLayer(BoardLayer);
    object.SetPosition(center);
    object.AddComponent<BoxCollider>(size);
    return object;
}

}  // namespace

// Picks the face whose normal, turned with the die, has the lowest y. On an exact tie the lower
// index wins.
int TestDie::DownFace() const {
    int down = 0;
    for (int face = 1; face < 6; ++face) {
        if (object->GetRotation().Rotate(FaceNormals[face]).y <
            object->GetRotation().Rotate(FaceNormals[down]).y) {
            down = face;
        }
    }
    return down;
}

// 1 when the die lies flat, about 0.71 when balanced on an edge.
float TestDie::DownAlignment() const {
    return -object->GetRotation().Rotate(FaceNormals[DownFace()]).y;
}

// A held die is kinematic with gravity off, and a kinematic body does not answer to forces, so
// both are switched before the push.
void TestDie::Throw(Vec3 force, Vec3 torque, ForceMode mode) const {
    body->SetUseGravity(true);
    body->SetIsKinematic(false);
    body->AddForce(force, mode);
    body->AddTorque(torque, mode);
}

void PhysicsTable::Load(std::function<void(SceneHost&)> extra) {
    // The runner keeps this function, so extra is captured by copy; the table is captured by
    // address and must stay where it is.
    runner.RegisterScene(0, [this, extra](SceneHost& host) {
        board = &AddBoard(host);
        if (extra) {
            extra(host);
        }
    });
    runner.LoadScene(0);
}

SceneObject& PhysicsTable::AddBoard(SceneHost& host) {
    constexpr float width = 2 * BoardHalfWidth;
    SceneObject& board =
        AddBox(host, "Board", "Ground", {0, BoardTop / 2, 0}, {width, BoardTop, width});
    float wallY = BoardTop + WallHeight / 2;
    // Puts the inner face of each wall exactly at BoardHalfWidth.
    float wallOffset = BoardHalfWidth + WallThickness / 2;
    // Longer than the board by a wall's thickness at each end, 0.4 in all, which closes the
    // corners.
    Vec3 alongX{width + 2 * WallThickness, WallHeight, WallThickness};
    Vec3 alongZ{WallThickness, WallHeight, width};
    AddBox(host, "WallNorth", "Wall", {0, wallY, wallOffset}, alongX);
    AddBox(host, "WallSouth", "Wall", {0, wallY, -wallOffset}, alongX);
    AddBox(host, "WallEast", "Wall", {wallOffset, wallY, 0}, alongZ);
    AddBox(host, "WallWest", "Wall", {-wallOffset, wallY, 0}, alongZ);
    return board;
}

TestDie PhysicsTable::AddDie(SceneHost& host, Vec3 position, Quat rotation) {
    TestDie die;
    die.object = &host.CreateObject("Die");
    die.object->SetTag("Dice");
    die.object->SetLayer(DieLayer);
    die.object->SetPosition(position);
    die.object->SetRotation(rotation);
    die.body = &die.object->AddComponent<RigidBody>();
    die.object->AddComponent<BoxCollider>(Vec3{DieEdge, DieEdge, DieEdge});
    for (int face = 0; face < 6; ++face) {
        Vec3 normal = TestDie::FaceNormals[face];
        SceneObject& sensor = host.CreateObject("Side" + std::to_string(face), die.object);
        // The sensor's inner side touches the die's face and it reaches 0.04 beyond, so on a die
        // lying flat the bottom one dips into the board.
        sensor.SetLocalPosition(normal * (DieEdge / 2 + SensorThickness / 2));
        // Thin along the normal and wide across it: a normal along y gives 0.5 by 0.04 by 0.5.
        auto thin = [&](float axis) { return axis != 0 ? SensorThickness : SensorWidth; };
        sensor.AddComponent<BoxCollider>(Vec3{thin(normal.x), thin(normal.y), thin(normal.z)},
                                         Vec3{}, true);
        die.sensors[face] = &sensor.AddComponent<ContactLog>();
    }
    return die;
}

void PhysicsTable::RunSeconds(float seconds) {
    for (float t = 0; t < seconds; t += Frame) {
        runner.RunFrame(Frame);
    }
}

// The condition is tested before each frame, so one already true returns 0 without running any. A
// result below maxSeconds means it was met; on running out of time the result is maxSeconds or
// slightly more.
float PhysicsTable::RunUntil(const std::function<bool()>& done, float maxSeconds) {
    float t = 0;
    while (t < maxSeconds && !done()) {
        runner.RunFrame(Frame);
        t += Frame;
    }
    return t;
}

}  // namespace physics_test
