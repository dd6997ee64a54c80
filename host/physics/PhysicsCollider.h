// PhysicsCollider: one box collider of a scene object as a Bullet collision object (a rigid body's
// shape, a static box, or a trigger), with the box shape it owns.
#pragma once

#include <memory>
#include <vector>

#include <LinearMath/btMatrix3x3.h>

#include "host/physics/TriggerContacts.h"
#include "platform/Quat.h"
#include "platform/Vec3.h"

class BoxCollider;
class SceneObject;
class btBoxShape;
class btCollisionObject;
class btRigidBody;

// The world frame of the latest parent asked for, composed as the scene composes it. The colliders
// of a die's sensors follow one after another, so one walk up the die's parents places all six.
// Valid for one pass over the colliders, while no pose changes.
class ParentFrames {
public:
    struct Frame {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };

    // The world rotation of a child of that parent, and a collider offset turned by it.
    struct Turn {
        btMatrix3x3 basis;
        Vec3 turnedOffset;
    };

    const Frame& Of(const SceneObject& parent);
    // For a child of the latest parent with this local rotation and collider offset. A die's six
    // sensors are turned alike (and have no offset), so one rotation serves all six; it is composed
    // by the same operations as for each alone, and reused only for the very same bits.
    const Turn& TurnOf(Quat localRotation, Vec3 offset);

private:
    const SceneObject* _parent = nullptr;
    Frame _frame;
    bool _hasTurn = false;
    Quat _turnLocalRotation;
    Vec3 _turnOffset;
    Turn _turn;
};

class PhysicsCollider {
public:
    enum class Kind { Body, Static, Trigger };

    // The box takes the collider's centre and size scaled by the object's lossy scale at this
    // moment.
    PhysicsCollider(Kind kind, SceneObject& object, BoxCollider& collider);
    // The collision object must have left the world before.
    ~PhysicsCollider();
    PhysicsCollider(const PhysicsCollider&) = delete;
    PhysicsCollider& operator=(const PhysicsCollider&) = delete;

    // The collider that owns a collision object of this world.
    static PhysicsCollider& Of(const btCollisionObject& collisionObject);
    // A box shape of those half extents; thin boxes get a margin that fits inside them.
    static std::unique_ptr<btBoxShape> MakeBox(Vec3 halfExtents);

    Kind GetKind() const { return _kind; }
    bool IsTrigger() const { return _kind == Kind::Trigger; }
    SceneObject& GetObject() const { return *_object; }
    const BoxCollider& GetCollider() const { return *_collider; }
    btCollisionObject& GetCollisionObject() const { return *_collisionObject; }
    // The Bullet rigid body of a Body, else null.
    btRigidBody* GetRigidBody() const;
    const btBoxShape& GetShape() const { return *_shape; }
    // The collider's centre in the object's frame, scaled.
    Vec3 GetOffset() const { return _offset; }

    // Broadphase group and mask: statics never pair with statics, triggers never with triggers.
    int GetFilterGroup() const;
    int GetFilterMask() const;

    // An inactive object or a disabled collider takes no part in the world.
    bool TakesPart() const;
    bool IsInWorld() const { return _inWorld; }
    // A collider that joins or leaves the world has no broadphase box of its own there.
    void SetInWorld(bool inWorld) {
        _inWorld = inWorld;
        _hasBounds = false;
    }

    // A trigger follows its object at every step, and a die's six sensors move with it. Moving a
    // box in Bullet's broadphase means a tree update and a search for new pairs, so a trigger
    // keeps a box there with room around it and needs a new one only every few steps of a rolling
    // die. Broadphase pairs are only candidates: the narrowphase meets the trigger's true box, so
    // what it touches is the same.
    bool KeepsOwnBounds() const { return _kind == Kind::Trigger; }
    // True when the collider (with Bullet's contact threshold) has left its broadphase box and a
    // new one was made around it; the caller hands that to the broadphase.
    bool RefreshBounds();
    Vec3 GetBoundsMin() const { return _boundsMin; }
    Vec3 GetBoundsMax() const { return _boundsMax; }
    // A trigger's own box in the world where it was last placed, as Bullet computes it: its pairs
    // test it at every step, and it changes only when the trigger moves.
    Vec3 GetBoxMin() const { return _boxMin; }
    Vec3 GetBoxMax() const { return _boxMax; }

    // True for colliders of one object, or of an object and one of its parents: a die's sensors
    // never sense their own die, and a child box never collides with its parent.
    bool IsRelatedTo(const PhysicsCollider& other) const;

    // Moves a static or trigger collision object to where its object now is; true if it moved.
    // Its box in the broadphase is left to the caller.
    bool FollowObject(ParentFrames& parents);
    // Bullet skips pairs of two sleeping objects, whose contacts then stay as they were: right for
    // boxes that keep still. So a static or trigger box is awake from a move (or joining the
    // world) until the end of the next step, and asleep after.
    void Wake();
    void Rest();

    TriggerContacts& GetContacts() { return _contacts; }

private:
    struct LocalPose {
        const SceneObject* object;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };

    bool IsFollowedPose() const;
    void PlaceAtObject(ParentFrames& parents);

    Kind _kind;
    SceneObject* _object;
    BoxCollider* _collider;
    Vec3 _offset;
    bool _inWorld = false;
    // Half the diagonal of the box: it reaches no further from its centre in any pose.
    float _reach = 0.0f;
    bool _hasBounds = false;
    Vec3 _boundsMin;
    Vec3 _boundsMax;
    Vec3 _boxMin;
    Vec3 _boxMax;
    // The local transforms of the object and its parents when it was last followed: comparing
    // them is far cheaper than composing the world pose each step.
    std::vector<LocalPose> _followed;
    // Declared before the collision object so that the shape outlives it.
    std::unique_ptr<btBoxShape> _shape;
    std::unique_ptr<btCollisionObject> _collisionObject;
    TriggerContacts _contacts;
};
