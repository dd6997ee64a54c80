// IdleWatch: tells a windowed loop how long it may wait for input before the scene needs its
// next frame, so that a game left alone sleeps instead of drawing the same picture again.
#pragma once

#include <cstddef>
#include <limits>
#include <vector>

#include "platform/Quat.h"
#include "platform/Vec3.h"

class SceneObject;
class SceneRunner;

class IdleWatch {
public:
    static constexpr double Forever = std::numeric_limits<double>::infinity();

    explicit IdleWatch(SceneRunner& runner) : _runner(runner) {}

    // Real seconds the loop may wait before the next frame: 0 when a frame is needed now, the
    // time until the earliest timed wait is over, or Forever when only input can change the
    // scene. Called once between frames: it compares the scene with its state at the last call.
    double NextWait();

private:
    // What a frame can change of an object without anything else showing it.
    struct Pose {
        const SceneObject* object = nullptr;
        const SceneObject* parent = nullptr;
        bool active = false;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        // Of its animation players: a state started shows at the next frame even with time
        // stopped.
        int plays = 0;

        bool operator==(const Pose& other) const;
    };

    // True when the scene has stayed as it was since the last call; takes the new state.
    bool TakeUnchanged();

    SceneRunner& _runner;
    std::vector<Pose> _poses;
    unsigned long long _sequenceSteps = 0;
    std::size_t _begun = 0;
    // The first call never lets the loop sleep.
    bool _wasInMotion = true;
};
