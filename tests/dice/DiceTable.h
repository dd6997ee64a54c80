// DiceTable: the test table of the dice tests, run through a real SceneRunner on real Bullet: a
// board whose top lies at y 0.54 (tag "Ground", layer 8) closed by walls, and the authored dice of
// authoring/DieTemplates.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "authoring/DieTemplates.h"
#include "dice/Dice.h"
#include "host/scene/SceneRunner.h"
#include "platform/RigidBody.h"
#include "support/MemoryStore.h"

namespace dice_test {

constexpr float Frame = 1.0f / 60.0f;
constexpr float Step = SceneRunner::FixedStepSeconds;
constexpr float BoardTop = 0.54f;
constexpr float DieRestHeight = BoardTop + DieEdge / 2;
constexpr int BoardLayer = 8;
// The board spans x in [-4, 4] and z in [-5, 3]: the dice's start spots and every free spot of
// the way back lie on it; the stands (z -6) lie beyond its near wall.
constexpr float BoardMinX = -4.0f;
constexpr float BoardMaxX = 4.0f;
constexpr float BoardMinZ = -5.0f;
constexpr float BoardMaxZ = 3.0f;
// The skin of a first run.
constexpr int FirstRunSkin = 7;

// The face with n pips whose normal points most nearly up, and how nearly (1 = straight up).
int UpFace(const SceneObject& die);
float UpAlignment(const SceneObject& die);

class DiceTable {
public:
    explicit DiceTable(std::uint64_t seed = 1) : runner(store, seed) {}

    // Builds the board and walls, then whatever extra adds; runs no frame.
    void Load(const std::function<void(SceneHost&)>& extra = {});
    // A static box of the scene (a prop, a wall, a blocker).
    static SceneObject& AddBox(SceneHost& host, const std::string& name, const std::string& tag,
                               int layer, Vec3 center, Vec3 size);
    // A copy of the authored die at its start spot, waiting there.
    Dice& AddDie(Vec3 position, Quat rotation = {}, int skin = FirstRunSkin);

    void RunFrames(int frames);
    void RunSeconds(float seconds);
    // Runs frames until the condition holds or the time is up; returns the simulated seconds.
    float RunUntil(const std::function<bool()>& done, float maxSeconds);

    MemoryStore store;
    SceneRunner runner;
};

}  // namespace dice_test

// Reads and sets what a die keeps to itself (Dice names this class its friend).
class DiceTestAccess {
public:
    static bool HasLanded(const Dice& dice) { return dice._hasLanded; }
    static bool InitialPosition(const Dice& dice) { return dice._initialPosition; }
    static bool WaitForFreeSpace(const Dice& dice) { return dice._waitForFreeSpace; }
    static int StepMoving(const Dice& dice) { return dice._stepMoving; }
    static Vec3 InitPosition(const Dice& dice) { return dice._initPosition; }
    static Vec3 BoardPosition(const Dice& dice) { return dice._boardPosition; }
    static Vec3 UpPosition(const Dice& dice) { return dice._upPosition; }
    static Vec3 StandPosition(const Dice& dice) { return dice._standPosition; }
    static Vec3 DownPosition(const Dice& dice) { return dice._downPosition; }
    static RigidBody& Body(const Dice& dice) { return *dice._rb; }
    static DicesLogic* Coordinator(const Dice& dice) { return dice._dl; }

    // Lets the die fall where it is, as a throw does but with no push.
    static void Release(Dice& dice) {
        dice._hasLanded = false;
        dice._initialPosition = false;
        dice._rb->SetUseGravity(true);
        dice._rb->SetIsKinematic(false);
    }
};
