// RigidBody: a simulated body; the physics host moves its object and reports whether it sleeps.
#pragma once

#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Vec3.h"

// How a push is applied: force and acceleration act over one physics step; impulse and
// velocity change at once. Acceleration and velocity change ignore the mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class RigidBody : public Component {
public:
    float mass = 1.0f;
    float friction = 0.6f;
    float restitution = 0.2f;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    // Spin above this (radians per second) is cut back.
    float maxAngularVelocity = 7.0f;

    bool GetUseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity) { _useGravity = useGravity; }
    // A kinematic body is moved only by its object's transform, never by the simulation.
    bool GetIsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool isKinematic);

    // Pushes wake the body at once, so it no longer counts as asleep in this frame.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // True once the body has come to rest; a resting body made kinematic stays asleep.
    bool IsSleeping() const { return _sleeping; }
    void WakeUp() { _sleeping = false; }
    Vec3 GetVelocity() const { return _velocity; }
    Vec3 GetAngularVelocity() const { return _angularVelocity; }

    // For the physics host: the pushes since the last step, and the state after a step.
    struct Push {
        Vec3 amount;
        ForceMode mode = ForceMode::Force;
        bool isTorque = false;
    };
    std::vector<Push> TakePushes() { return std::exchange(_pushes, {}); }
    void SetSimulatedState(bool sleeping, Vec3 velocity, Vec3 angularVelocity) {
        _sleeping = sleeping;
        _velocity = velocity;
        _angularVelocity = angularVelocity;
    }

private:
    bool _useGravity = true;
    bool _isKinematic = false;
    bool _sleeping = false;
    Vec3 _velocity;
    Vec3 _angularVelocity;
    std::vector<Push> _pushes;
};

inline void RigidBody::SetIsKinematic(bool isKinematic) {
    if (_isKinematic && !isKinematic) {
        _sleeping = false;
    }
    _isKinematic = isKinematic;
}

inline void RigidBody::AddForce(Vec3 force, ForceMode mode) {
    _pushes.push_back({force, mode, false});
    _sleeping = false;
}

inline void RigidBody::AddTorque(Vec3 torque, ForceMode mode) {
    _pushes.push_back({torque, mode, true});
    _sleeping = false;
}
