// SimulatedBody: the link between a RigidBody component and its Bullet rigid body. Before a step
// it carries the component's settings, game code's moves and the pushes into Bullet; after the
// step it writes the pose, the velocities and the sleep state back.
#pragma once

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
    // above those speeds, so that Bullet never lets it sleep and its throw is never read. A body
    // that stays this close to one pose for StillSeconds is stilled and put to sleep (a die that
    // then reads no face throws itself again).
    static constexpr float StillDistance = 0.02f;
    static constexpr float StillRadians = 0.05f;
    static constexpr float StillSeconds = 1.0f;
    // A die leaning on a wall or another die can also slide down it steadily, at some 0.02 m/s
    // and with jolts now and then, leaving any one pose yet never calm. A body that has moved
    // less than this over a span of StillSeconds is stilled too; a falling or rolling die moves
    // more.
    static constexpr float CreepDistance = 0.05f;
    static constexpr float CreepRadians = 0.1f;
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
    // Puts a body to sleep that has stayed near one pose or crept for StillSeconds, or that is
    // slow and still awake RestlessSeconds after its last push.
    void StillIfStuck(float seconds);
    // Starts the count of awake seconds and the creep watch afresh.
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
    // The pose a body has stayed near, and for how long.
    Vec3 _stillPosition;
    Quat _stillRotation;
    float _nearlyStillSeconds = 0.0f;
    // Where the body was when the current span of creep watch began, and how long ago; none is
    // open after a push or move, or while it sleeps.
    bool _creepWatched = false;
    Vec3 _creepPosition;
    Quat _creepRotation;
    float _creepSeconds = 0.0f;
    // Seconds awake since the last push or move by game code.
    float _awakeSeconds = 0.0f;
};
