// Carrying a rigid body's state between its scene object and Bullet around each step.
#include "host/physics/SimulatedBody.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "host/physics/BulletConvert.h"
#include "host/physics/BulletWorld.h"
#include "host/physics/PhysicsCollider.h"
#include "platform/RigidBody.h"
#include "platform/SceneObject.h"

namespace {

// Bullet takes a mass of 0 as a static body; a rigid body never is one.
constexpr float MinMass = 1e-3f;
// Continuous collision starts once a step moves the body further than this share of its
// thinnest half extent, and sweeps a sphere of this share of it: thin walls stop fast dice.
constexpr float CcdMotionShare = 0.5f;
constexpr float CcdSphereShare = 0.8f;

// The angle of the turn from one rotation to the other, in radians.
float TurnBetween(const Quat& a, const Quat& b) {
    float cosHalfTurn = std::abs(a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z);
    return 2.0f * std::acos(std::min(cosHalfTurn, 1.0f));
}

}  // namespace

SimulatedBody::SimulatedBody(PhysicsCollider& collider, RigidBody& rigidBody)
    : _collider(&collider), _rigidBody(&rigidBody) {
    btRigidBody& body = Body();
    // Gravity is this body's own setting, never overwritten by the world's.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setSleepingThresholds(SleepLinearSpeed, SleepAngularSpeed);
    const btVector3 half = collider.GetShape().getHalfExtentsWithMargin();
    btScalar thinnest = std::min({half.x(), half.y(), half.z()});
    body.setCcdMotionThreshold(thinnest * CcdMotionShare);
    body.setCcdSweptSphereRadius(thinnest * CcdSphereShare);
    ApplyMass();
    _seenPosition = collider.GetObject().GetPosition();
    _seenRotation = collider.GetObject().GetRotation();
}

btRigidBody& SimulatedBody::Body() const {
    return *_collider->GetRigidBody();
}

bool SimulatedBody::SyncFromScene() {
    btRigidBody& body = Body();
    const RigidBody& settings = *_rigidBody;
    body.setFriction(settings.friction);
    body.setRestitution(settings.restitution);
    body.setDamping(settings.linearDamping, settings.angularDamping);
    if (settings.GetIsKinematic() != _kinematic) {
        SetKinematic(settings.GetIsKinematic());
    }
    if (!_kinematic && std::max(settings.mass, MinMass) != _mass) {
        ApplyMass();
    }
    if (settings.GetUseGravity() != _useGravity) {
        _useGravity = settings.GetUseGravity();
        ApplyGravity();
        body.activate(true);
    }

    SceneObject& object = _collider->GetObject();
    Vec3 position = object.GetPosition();
    Quat rotation = object.GetRotation();
    if (SamePose(position, rotation, _seenPosition, _seenRotation)) {
        return false;
    }
    _seenPosition = position;
    _seenRotation = rotation;
    btTransform pose = BoxPose(position, rotation, _collider->GetOffset());
    if (_kinematic) {
        // Bullet gives it the velocity of this move, with which it pushes what it meets; only an
        // awake body gets one.
        body.setWorldTransform(pose);
    } else {
        // A teleport: no sweep from the old pose, and the inertia follows the new rotation.
        body.setCenterOfMassTransform(pose);
        RestartWatch();
    }
    body.activate(true);
    return true;
}

void SimulatedBody::ApplyPushes(float seconds) {
    std::vector<RigidBody::Push> pushes = _rigidBody->TakePushes();
    if (pushes.empty() || _kinematic) {
        return;
    }
    RestartWatch();
    btRigidBody& body = Body();
    const btMatrix3x3& inverseInertia = body.getInvInertiaTensorWorld();
    for (const RigidBody::Push& push : pushes) {
        btVector3 amount = ToBullet(push.amount);
        // Force and acceleration act over this one step; impulse and velocity change at once.
        switch (push.mode) {
            case ForceMode::Force:
                amount *= seconds;
                [[fallthrough]];
            case ForceMode::Impulse:
                if (push.isTorque) {
                    body.setAngularVelocity(body.getAngularVelocity() + inverseInertia * amount);
                } else {
                    body.setLinearVelocity(body.getLinearVelocity() + amount * body.getInvMass());
                }
                break;
            case ForceMode::Acceleration:
                amount *= seconds;
                [[fallthrough]];
            case ForceMode::VelocityChange:
                if (push.isTorque) {
                    body.setAngularVelocity(body.getAngularVelocity() + amount);
                } else {
                    body.setLinearVelocity(body.getLinearVelocity() + amount);
                }
                break;
        }
    }
    CapSpin();
    body.activate(true);
}

void SimulatedBody::DropPushes() {
    _rigidBody->TakePushes();
}

void SimulatedBody::WriteBack(float seconds) {
    btRigidBody& body = Body();
    if (_kinematic) {
        // A kinematic body at rest must still count as asleep, so it always does.
        _rigidBody->SetSimulatedState(true, FromBullet(body.getLinearVelocity()),
                                      FromBullet(body.getAngularVelocity()));
        return;
    }
    CapSpin();
    StillIfStuck(seconds);
    bool sleeping = body.getActivationState() == ISLAND_SLEEPING;
    // A sleeping body stays where it fell asleep; its pose was written then.
    if (!sleeping || !_poseWrittenAsleep) {
        SceneObject& object = _collider->GetObject();
        const btTransform& pose = body.getWorldTransform();
        Quat rotation = FromBullet(pose.getRotation());
        object.SetRotation(rotation);
        object.SetPosition(FromBullet(pose.getOrigin()) - rotation.Rotate(_collider->GetOffset()));
        // Read back, so that the next step compares against the very floats the object holds.
        _seenPosition = object.GetPosition();
        _seenRotation = object.GetRotation();
    }
    _poseWrittenAsleep = sleeping;
    _rigidBody->SetSimulatedState(sleeping, FromBullet(body.getLinearVelocity()),
                                  FromBullet(body.getAngularVelocity()));
}

void SimulatedBody::StillIfStuck(float seconds) {
    btRigidBody& body = Body();
    if (body.getActivationState() == ISLAND_SLEEPING) {
        RestartWatch();
        return;
    }
    _awakeSeconds += seconds;
    if (_awakeSeconds >= RestlessSeconds &&
        body.getLinearVelocity().length() < RestlessLinearSpeed &&
        body.getAngularVelocity().length() < RestlessAngularSpeed) {
        Still();
        return;
    }
    const btTransform& pose = body.getWorldTransform();
    Vec3 position = FromBullet(pose.getOrigin());
    Quat rotation = FromBullet(pose.getRotation());
    _trail.push_back({_awakeSeconds, position, rotation});
    // Of the samples at least StillSeconds old only the latest is compared; the older ones go.
    float secondAgo = _awakeSeconds - StillSeconds;
    auto newer = std::find_if(_trail.begin() + 1, _trail.end(),
                              [&](const Sample& sample) { return sample.seconds > secondAgo; });
    _trail.erase(_trail.begin(), newer - 1);
    const Sample& then = _trail.front();
    if (then.seconds > secondAgo) {
        return;
    }
    auto nearThen = [&](const Sample& sample) {
        return Vec3::Distance(sample.position, then.position) < StillDistance &&
               TurnBetween(sample.rotation, then.rotation) < StillRadians;
    };
    // The latest pose alone rules out a moving body. A die rocking on an edge comes back to a pose
    // now and then, so the body must have stayed near all the second.
    if (nearThen(_trail.back()) && std::all_of(_trail.begin(), _trail.end(), nearThen)) {
        Still();
    }
}

void SimulatedBody::RestartWatch() {
    _awakeSeconds = 0.0f;
    // Cleared, not freed: a body's trail is as long again after its next push.
    _trail.clear();
}

void SimulatedBody::Still() {
    btRigidBody& body = Body();
    RestartWatch();
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    // Bullet sleeps whole islands: a neighbour still awake wakes this body again, until that one
    // is stilled too.
    body.setActivationState(ISLAND_SLEEPING);
}

void SimulatedBody::SetKinematic(bool kinematic) {
    btRigidBody& body = Body();
    _kinematic = kinematic;
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    // Taken into or released from the game's hand it starts at rest where it is: Bullet gives a
    // kinematic body the velocity of its move from the interpolation pose, and a dynamic one
    // starts there.
    body.setInterpolationWorldTransform(body.getWorldTransform());
    body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    if (kinematic) {
        // No mass and no inertia: contacts neither push nor turn a kinematic body (the solver
        // turns a body by its world inverse inertia, which Bullet refreshes only on request).
        // Bullet marks a massless body static, which a kinematic one is not.
        body.setMassProps(0, btVector3(0, 0, 0));
        body.updateInertiaTensor();
        body.setCollisionFlags((body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                               ~btCollisionObject::CF_STATIC_OBJECT);
        return;
    }
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    ApplyMass();
    body.activate(true);
}

void SimulatedBody::ApplyMass() {
    btRigidBody& body = Body();
    _mass = std::max(_rigidBody->mass, MinMass);
    btVector3 inertia(0, 0, 0);
    body.getCollisionShape()->calculateLocalInertia(_mass, inertia);
    body.setMassProps(_mass, inertia);
    body.updateInertiaTensor();
    // Bullet keeps gravity as a force, which depends on the mass.
    ApplyGravity();
}

void SimulatedBody::ApplyGravity() {
    Body().setGravity(btVector3(0, _useGravity ? -BulletWorld::Gravity : 0.0f, 0));
}

void SimulatedBody::CapSpin() {
    btRigidBody& body = Body();
    btScalar limit = std::max(_rigidBody->maxAngularVelocity, 0.0f);
    btScalar spin = body.getAngularVelocity().length();
    if (spin > limit) {
        body.setAngularVelocity(body.getAngularVelocity() * (limit / spin));
    }
}
