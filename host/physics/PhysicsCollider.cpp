// Building the Bullet collision object of a box collider, and the relations between colliders.
#include "host/physics/PhysicsCollider.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <btBulletDynamicsCommon.h>

#include "host/physics/BulletConvert.h"
#include "platform/BoxCollider.h"
#include "platform/SceneObject.h"

namespace {

// A degenerate box would give Bullet a zero-volume shape; this is thinner than anything visible.
constexpr float MinHalfExtent = 1e-4f;
// Bullet keeps its collision margin inside the box; it must not exceed a thin box's half thickness.
constexpr float MarginShareOfThinnestHalf = 0.25f;
// The room a trigger's broadphase box leaves around it on every side: a die rolling at 5 m/s
// crosses it in about five steps. More room means fewer tree updates but more candidate pairs;
// half a metre costs least on the game's table.
constexpr float BoundsRoom = 0.5f;

// Equal bits, not equal values: -0 and +0 may turn out differently.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

const ParentFrames::Frame& ParentFrames::Of(const SceneObject& parent) {
    if (&parent != _parent) {
        _parent = &parent;
        _frame = {parent.GetPosition(), parent.GetRotation(), parent.GetLossyScale()};
        _hasTurn = false;
    }
    return _frame;
}

const ParentFrames::Turn& ParentFrames::TurnOf(Quat localRotation, Vec3 offset) {
    if (!_hasTurn || !SameBits(localRotation, _turnLocalRotation) ||
        !SameBits(offset, _turnOffset)) {
        // The same operations as SceneObject::GetRotation and BoxPose, to the last bit.
        Quat rotation = (_frame.rotation * localRotation).Normalized();
        _turn = {btMatrix3x3(ToBullet(rotation)), rotation.Rotate(offset)};
        _turnLocalRotation = localRotation;
        _turnOffset = offset;
        _hasTurn = true;
    }
    return _turn;
}

PhysicsCollider::PhysicsCollider(Kind kind, SceneObject& object, BoxCollider& collider)
    : _kind(kind), _object(&object), _collider(&collider) {
    Vec3 scale = object.GetLossyScale();
    _offset = Vec3::Scale(collider.center, scale);
    Vec3 size = Vec3::Scale(collider.size, scale);
    _shape =
        MakeBox({std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f});
    _reach =
        static_cast<float>(_shape->getHalfExtentsWithoutMargin().length() + _shape->getMargin());

    switch (kind) {
        case Kind::Body: {
            // A unit mass until its SimulatedBody gives it the rigid body's own.
            btVector3 inertia(0, 0, 0);
            _shape->calculateLocalInertia(1, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, _shape.get(), inertia);
            _collisionObject = std::make_unique<btRigidBody>(info);
            break;
        }
        case Kind::Static:
            _collisionObject = std::make_unique<btCollisionObject>();
            _collisionObject->setCollisionShape(_shape.get());
            _collisionObject->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            // Bullet multiplies the two materials of a contact; 1 leaves the body's own values.
            _collisionObject->setFriction(1.0f);
            _collisionObject->setRestitution(1.0f);
            break;
        case Kind::Trigger:
            _collisionObject = std::make_unique<btCollisionObject>();
            _collisionObject->setCollisionShape(_shape.get());
            // Static to Bullet, which then leaves it out of its simulation islands: it moves
            // nothing, and the world places it at each step.
            _collisionObject->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                                btCollisionObject::CF_STATIC_OBJECT);
            break;
    }
    _collisionObject->setUserPointer(this);
    ParentFrames parents;
    PlaceAtObject(parents);
}

PhysicsCollider::~PhysicsCollider() = default;

PhysicsCollider& PhysicsCollider::Of(const btCollisionObject& collisionObject) {
    return *static_cast<PhysicsCollider*>(collisionObject.getUserPointer());
}

std::unique_ptr<btBoxShape> PhysicsCollider::MakeBox(Vec3 halfExtents) {
    btVector3 half(std::max(halfExtents.x, MinHalfExtent), std::max(halfExtents.y, MinHalfExtent),
                   std::max(halfExtents.z, MinHalfExtent));
    auto box = std::make_unique<btBoxShape>(half);
    btScalar thinnest = std::min({half.x(), half.y(), half.z()});
    box->setMargin(std::min(box->getMargin(), thinnest * MarginShareOfThinnestHalf));
    return box;
}

btRigidBody* PhysicsCollider::GetRigidBody() const {
    return _kind == Kind::Body ? static_cast<btRigidBody*>(_collisionObject.get()) : nullptr;
}

int PhysicsCollider::GetFilterGroup() const {
    switch (_kind) {
        case Kind::Body:
            return btBroadphaseProxy::DefaultFilter;
        case Kind::Static:
            return btBroadphaseProxy::StaticFilter;
        case Kind::Trigger:
            return btBroadphaseProxy::SensorTrigger;
    }
    return btBroadphaseProxy::DefaultFilter;
}

int PhysicsCollider::GetFilterMask() const {
    return btBroadphaseProxy::AllFilter ^ (_kind == Kind::Body ? 0 : GetFilterGroup());
}

bool PhysicsCollider::TakesPart() const {
    return _collider->IsEnabled() && _object->IsActive();
}

bool PhysicsCollider::IsRelatedTo(const PhysicsCollider& other) const {
    auto isSelfOrParent = [](const SceneObject* parent, const SceneObject* object) {
        for (; object != nullptr; object = object->GetParent()) {
            if (object == parent) {
                return true;
            }
        }
        return false;
    };
    return isSelfOrParent(_object, other._object) || isSelfOrParent(other._object, _object);
}

bool PhysicsCollider::FollowObject(ParentFrames& parents) {
    if (IsFollowedPose()) {
        return false;
    }
    PlaceAtObject(parents);
    Wake();
    return true;
}

bool PhysicsCollider::RefreshBounds() {
    Vec3 center = FromBullet(_collisionObject->getWorldTransform().getOrigin());
    // Bullet's own box for the collider would be this much larger: points this close are kept.
    float reach = _reach + static_cast<float>(gContactBreakingThreshold);
    Vec3 low = center - Vec3{reach, reach, reach};
    Vec3 high = center + Vec3{reach, reach, reach};
    if (_hasBounds && low.x >= _boundsMin.x && low.y >= _boundsMin.y && low.z >= _boundsMin.z &&
        high.x <= _boundsMax.x && high.y <= _boundsMax.y && high.z <= _boundsMax.z) {
        return false;
    }
    Vec3 room{BoundsRoom, BoundsRoom, BoundsRoom};
    _boundsMin = low - room;
    _boundsMax = high + room;
    _hasBounds = true;
    return true;
}

void PhysicsCollider::Wake() {
    if (_kind != Kind::Body) {
        _collisionObject->setActivationState(ACTIVE_TAG);
    }
}

void PhysicsCollider::Rest() {
    if (_kind != Kind::Body) {
        _collisionObject->setActivationState(ISLAND_SLEEPING);
    }
}

bool PhysicsCollider::IsFollowedPose() const {
    std::size_t level = 0;
    for (const SceneObject* object = _object; object != nullptr; object = object->GetParent()) {
        if (level == _followed.size()) {
            return false;
        }
        const LocalPose& seen = _followed[level++];
        if (seen.object != object || seen.scale != object->GetLocalScale() ||
            !SamePose(seen.position, seen.rotation, object->GetLocalPosition(),
                      object->GetLocalRotation())) {
            return false;
        }
    }
    return level == _followed.size();
}

void PhysicsCollider::PlaceAtObject(ParentFrames& parents) {
    _followed.clear();
    for (const SceneObject* object = _object; object != nullptr; object = object->GetParent()) {
        _followed.push_back({object, object->GetLocalPosition(), object->GetLocalRotation(),
                             object->GetLocalScale()});
    }
    Vec3 position = _object->GetLocalPosition();
    Quat rotation = _object->GetLocalRotation();
    if (const SceneObject* parent = _object->GetParent()) {
        // The same operations as SceneObject::GetPosition, to the last bit.
        const ParentFrames::Frame& frame = parents.Of(*parent);
        position = frame.position + frame.rotation.Rotate(Vec3::Scale(frame.scale, position));
        const ParentFrames::Turn& turn = parents.TurnOf(rotation, _offset);
        _collisionObject->setWorldTransform(
            btTransform(turn.basis, ToBullet(position + turn.turnedOffset)));
    } else {
        _collisionObject->setWorldTransform(BoxPose(position, rotation, _offset));
    }
    if (KeepsOwnBounds()) {
        btVector3 low;
        btVector3 high;
        _shape->getAabb(_collisionObject->getWorldTransform(), low, high);
        _boxMin = FromBullet(low);
        _boxMax = FromBullet(high);
    }
}
