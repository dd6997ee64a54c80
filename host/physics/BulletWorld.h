// BulletWorld: the physics world on Bullet. Mirrors the rigid bodies and box colliders of the
// scene's objects, steps them, and reports trigger contacts to the objects' behaviours.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/Physics.h"
#include "platform/Quat.h"
#include "platform/Vec3.h"

class CollisionFilter;
class PhysicsCollider;
class SceneObject;
class SimulatedBody;
class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

struct RayHit {
    SceneObject* object = nullptr;
    Vec3 point;
    float distance = 0.0f;
};

class BulletWorld final : public Physics {
public:
    static constexpr float Gravity = 9.81f;
    // How long a body must stay calm (see SimulatedBody) before it sleeps. Bullet's 2 s keeps
    // players waiting on dice that plainly lie still; with thresholds this low, 0.3 s still tells
    // rest from a still moment of a roll (no more dice fall asleep tilted than at 0.5 s), and five
    // thrown dice can all be read about 2.2 s after the throw, 2.8 s in the slowest twentieth.
    // Bullet holds it for the whole process.
    static constexpr float SleepSeconds = 0.3f;
    // A new contact point spends at least this normal impulse (N·s) to count as an impact: below
    // it a die merely rocks onto a new corner, or slides one along, and nothing is heard.
    static constexpr float ImpactThreshold = 0.02f;
    // A trigger is touched by contact points no further apart than this: Bullet may keep points
    // a little beyond actual touch, and sensors must not report a ground they hover above.
    static constexpr float TouchDistance = 0.005f;

    BulletWorld();
    ~BulletWorld() override;
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    // Called by the scene host once the object's OnCreates have run, and before it is deleted.
    // Removing an object calls OnContactExit on the triggers it touched in the latest step.
    void AddObject(SceneObject& object);
    void RemoveObject(SceneObject& object);

    // One fixed step: push the objects' state into Bullet, simulate, write the bodies back, note
    // the step's impacts, then call OnContactStay / OnContactExit on the behaviours of trigger
    // objects.
    void Step(float seconds);
    // Called before a frame's first step: the impacts noted so far were the last frame's.
    void ForgetImpacts() { _impacts.clear(); }
    long long GetStepCount() const { return _stepCount; }
    // True while a body of an active object is awake: it moves, or pushes wait for it, or it has
    // not yet been stepped since it was made or woken. Kinematic bodies count as asleep.
    bool HasAwakeBody() const;

    // The nearest tappable, non-trigger collider of an active object along the ray. Like every
    // query it first brings Bullet up to date with the scene (activity and poses).
    std::optional<RayHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance);

    int OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation, int layerMask,
                   std::span<SceneObject*> results) override;
    std::span<const PhysicsImpact> GetImpacts() const override { return _impacts; }

private:
    // Objects that became active or inactive join or leave Bullet; moved objects are followed.
    void SyncFromScene();
    void Join(PhysicsCollider& collider);
    void Leave(PhysicsCollider& collider);
    // Hands a trigger's own broadphase box to Bullet when it had to grow a new one.
    void PlaceBounds(PhysicsCollider& collider);
    void CollectImpacts();
    void CollectTriggerContacts();
    void ReportTriggerContacts();

    long long _stepCount = 0;
    // Declared in the order Bullet needs them to outlive each other.
    std::unique_ptr<CollisionFilter> _filter;
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    // Every collider in the order it was added; each body refers to its collider.
    std::vector<std::unique_ptr<PhysicsCollider>> _colliders;
    std::vector<std::unique_ptr<SimulatedBody>> _bodies;
    // Kept from frame to frame, so that its room is reused.
    std::vector<PhysicsImpact> _impacts;
};
