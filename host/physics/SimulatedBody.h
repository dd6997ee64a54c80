// SimulatedBody: the link between a RigidBody component and its Bullet rigid body. Before a step
// it carries the component's settings, game code's moves and the pushes into Bullet; after the
// step it writes the pose, the velocities and the sleep state back.
#pragma once

#include <vector>

#include "platform/Quat.h"
#include "platform/Vec3.h"

class PhysicsCollider;
class RigidBody;
class btRigidBody;

class SimulatedBody {
public:
    // Sleep tuning, the same for every body: below both speeds a body is calm. A die at rest
    // jitters under 0.003 (m/s, rad/s), even on another die; one teetering on an edge turns at
    // some 0.03 rad/s. Bullet's defaults (0.8 m/s, 1 rad/s) let dice fall asleep on an edge or
    // still creeping; these let only a die that has stopped count as calm.
    static constexpr float SleepLinearSpeed = 0.01f;
    static constexpr float SleepAngularSpeed = 0.01f;
    // A die resting against a wall or leaning on another die can keep jittering or rocking just
    // above those speeds, or slide down them at some 0.02 m/s with jolts now and then, or pivot on
    // the edge of a resting die while it leans on a wall, turning some 0.13 rad a second with its
    // centre nearly still; Bullet never lets it sleep, and its throw is never read. A body that
    // has stayed within StillDistance and StillRadians of where it was StillSeconds ago, all that
    // time, is stilled and put to sleep (a die that then reads no face throws itself again); a
    // falling or rolling die, or one rocking from edge to edge, strays further. Every step looks
    // back over the last second, so a stuck body is stilled a second after it got stuck.
    static constexpr float StillDistance = 0.05f;
    static constexpr float StillRadians = 0.15f;
    static constexpr float StillSeconds = 1.0f;
    // Whatever else keeps a body sliding slowly without end: a thrown body settles within a few
    // seconds, and one still awake this long after its last push or move, and slow, is stilled.
    static constexpr float RestlessSeconds = 6.0f;
    static constexpr float RestlessLinearSpeed = 0.3f;
    static constexpr float RestlessAngularSpeed = 1.0f;

    SimulatedBody(PhysicsCollider& collider, RigidBody& rigidBody);

    PhysicsCollider& GetCollider() const { return *_collider; }
    RigidBody& GetRigidBody() const { return *_rigidBody; }

    // Carries the component's flags and settings into Bullet and follows game code's moves (a
    // kinematic body is led there, a dynamic one teleported). True when the body moved.
    bool SyncFromScene();
    // Applies the pushes queued since the last step, acting over a step of that length.
    void ApplyPushes(float seconds);
    // Discards the pushes of a body that takes no part in the world.
    void DropPushes();
    // Writes the simulated pose and state back to the object and its rigid body, after a step of
    // that length.
    void WriteBack(float seconds);

private:
    btRigidBody& Body() const;
    void SetKinematic(bool kinematic);
    void ApplyMass();
    void ApplyGravity();
    void CapSpin();
    // Puts a body to sleep that has hardly moved over the last StillSeconds, or that is slow and
    // still awake RestlessSeconds after its last push.
    void StillIfStuck(float seconds);
    // Starts the count of awake seconds and the trail of poses afresh.
    void RestartWatch();
    void Still();

    PhysicsCollider* _collider;
    RigidBody* _rigidBody;
    // What Bullet was last given, so that only changes are carried over.
    bool _kinematic = false;
    bool _useGravity = true;
    float _mass = 0.0f;
    // The object's pose as the world last saw it: anything else is a move by game code.
    Vec3 _seenPosition;
    Quat _seenRotation;
    bool _poseWrittenAsleep = false;
    // The poses of the body since the last push or move, while awake, from the latest one at least
    // StillSeconds old on; each is stamped with the awake seconds it was taken at.
    struct Sample {
        float seconds;
        Vec3 position;
        Quat rotation;
    };
    std::vector<Sample> _trail;
    // Seconds awake since the last push or move by game code.
    float _awakeSeconds = 0.0f;
};
