// PhysicsTable: the test table of the physics tests, run through a real SceneRunner on real
// Bullet: a board (top face at y 0.54, tag "Ground", layer 8) closed by four walls, and dice of
// edge 0.72 with a thin trigger sensor just outside each face.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "host/scene/SceneRunner.h"
#include "platform/Behaviour.h"
#include "platform/BoxCollider.h"
#include "platform/RigidBody.h"
#include "support/MemoryStore.h"

namespace physics_test {

constexpr float Frame = 1.0f / 60.0f;
constexpr float BoardTop = 0.54f;
constexpr float BoardHalfWidth = 4.0f;
constexpr float DieEdge = 0.72f;
constexpr float DieRestHeight = BoardTop + DieEdge / 2;
constexpr int DieLayer = 3;
constexpr int BoardLayer = 8;

// Records the contacts that its object's trigger reports, by the other object's tag: counts
// since the last Clear, and (as a die's face sensor keeps it) which tags touch now.
class ContactLog : public Behaviour {
public:
    void OnContactStay(SceneObject& other) override {
        ++stays[other.GetTag()];
        touching.insert(other.GetTag());
    }
    void OnContactExit(SceneObject& other) override {
        ++exits[other.GetTag()];
        touching.erase(other.GetTag());
    }

    bool OnGround() const { return touching.contains("Ground"); }
    void Clear() {
        stays.clear();
        exits.clear();
    }

    std::map<std::string, int> stays;
    std::map<std::string, int> exits;
    std::set<std::string> touching;
};

struct TestDie {
    // Outward normals of the six faces in the die's frame, in sensor order.
    static constexpr std::array<Vec3, 6> FaceNormals{
        {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};

    SceneObject* object = nullptr;
    RigidBody* body = nullptr;
    std::array<ContactLog*, 6> sensors{};

    // The sensor whose face points most nearly down, and how nearly (1 = straight down).
    int DownFace() const;
    float DownAlignment() const;
    // Gravity on and kinematic off, then a push of that force and torque for one step.
    void Throw(Vec3 force, Vec3 torque, ForceMode mode = ForceMode::Force) const;
};

class PhysicsTable {
public:
    PhysicsTable() = default;

    // Builds the scene: the board and walls, then whatever extra adds; runs no frame.
    void Load(std::function<void(SceneHost&)> extra = {});

    static SceneObject& AddBoard(SceneHost& host);
    // A die resting on nothing yet: dynamic, gravity on, on layer 3, tag "Dice".
    static TestDie AddDie(SceneHost& host, Vec3 position, Quat rotation = {});

    void RunSeconds(float seconds);
    // Runs frames until the condition holds or the time is up; returns the simulated seconds.
    float RunUntil(const std::function<bool()>& done, float maxSeconds);

    MemoryStore store;
    SceneRunner runner{store, 7};
    SceneObject* board = nullptr;
};

}  // namespace physics_test
