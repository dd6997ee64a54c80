// The Bullet world behind the scene's rigid bodies, colliders and triggers.
#include "host/physics/BulletWorld.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "host/Log.h"
#include "host/physics/BulletConvert.h"
#include "host/physics/CollisionFilter.h"
#include "host/physics/PhysicsCollider.h"
#include "host/physics/SimulatedBody.h"
#include "platform/BoxCollider.h"
#include "platform/RigidBody.h"
#include "platform/SceneObject.h"

namespace {

bool Touches(const btPersistentManifold& manifold) {
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        if (manifold.getContactPoint(i).getDistance() <= BulletWorld::TouchDistance) {
            return true;
        }
    }
    return false;
}

bool IsInLayerMask(const SceneObject& object, int layerMask) {
    int layer = object.GetLayer();
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}

const PhysicsCollider& ColliderOf(const btBroadphaseProxy& proxy) {
    return PhysicsCollider::Of(*static_cast<const btCollisionObject*>(proxy.m_clientObject));
}

class TapRayCallback final : public btCollisionWorld::ClosestRayResultCallback {
public:
    using ClosestRayResultCallback::ClosestRayResultCallback;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) {
            return false;
        }
        const PhysicsCollider& collider = ColliderOf(*proxy);
        return !collider.IsTrigger() && collider.GetCollider().tappable;
    }
};

class OverlapCallback final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const btCollisionObject& query, int layerMask, std::span<SceneObject*> results)
        : _query(query), _layerMask(layerMask), _results(results) {}

    int GetCount() const { return _count; }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (_count == static_cast<int>(_results.size()) ||
            !ContactResultCallback::needsCollision(proxy)) {
            return false;
        }
        const PhysicsCollider& collider = ColliderOf(*proxy);
        return !collider.IsTrigger() && IsInLayerMask(collider.GetObject(), _layerMask);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int,
                             int, const btCollisionObjectWrapper* wrapper1, int, int) override {
        // Boxes that merely touch do not overlap.
        if (point.getDistance() >= 0 || _count == static_cast<int>(_results.size())) {
            return 0;
        }
        const btCollisionObject* other = wrapper0->getCollisionObject();
        if (other == &_query) {
            other = wrapper1->getCollisionObject();
        }
        SceneObject* object = &PhysicsCollider::Of(*other).GetObject();
        auto written = _results.first(static_cast<std::size_t>(_count));
        if (std::find(written.begin(), written.end(), object) == written.end()) {
            _results[static_cast<std::size_t>(_count++)] = object;
        }
        return 0;
    }

private:
    const btCollisionObject& _query;
    int _layerMask;
    std::span<SceneObject*> _results;
    int _count = 0;
};

// Bullet refreshes the broadphase box of every awake object before each step looks for pairs. A
// trigger keeps its own instead (PhysicsCollider::RefreshBounds), renewed only once the trigger has
// moved out of it.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* object = m_collisionObjects[i];
            if ((m_forceUpdateAllAabbs || object->isActive()) &&
                !PhysicsCollider::Of(*object).KeepsOwnBounds()) {
                updateSingleAabb(object);
            }
        }
    }
};

// A trigger's broadphase box leaves room around it, so many of its pairs are boxes well apart.
// Bullet's box-box test finds no point for boxes apart and leaves an empty manifold empty, so
// such a pair is skipped: what the trigger touches is the same, and most of its narrowphase goes.
class TriggerDispatcher final : public btCollisionDispatcher {
public:
    explicit TriggerDispatcher(btCollisionConfiguration* configuration)
        : btCollisionDispatcher(configuration) {
        setNearCallback(&TriggerDispatcher::NearCallback);
    }

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info) {
        if (static_cast<TriggerDispatcher&>(dispatcher).MayTouch(pair)) {
            defaultNearCallback(pair, dispatcher, info);
        }
    }

    bool MayTouch(const btBroadphasePair& pair) {
        const btBroadphaseProxy* triggerProxy = pair.m_pProxy0;
        const btBroadphaseProxy* otherProxy = pair.m_pProxy1;
        if (!ColliderOf(*triggerProxy).KeepsOwnBounds()) {
            std::swap(triggerProxy, otherProxy);
            if (!ColliderOf(*triggerProxy).KeepsOwnBounds()) {
                return true;
            }
        }
        // The other object's broadphase box holds it, as Bullet keeps it; the trigger's own box
        // is widened by the contact threshold to err on the side of testing.
        const PhysicsCollider& trigger = ColliderOf(*triggerProxy);
        btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                            gContactBreakingThreshold);
        if (TestAabbAgainstAabb2(ToBullet(trigger.GetBoxMin()) - threshold,
                                 ToBullet(trigger.GetBoxMax()) + threshold, otherProxy->m_aabbMin,
                                 otherProxy->m_aabbMax)) {
            return true;
        }
        if (pair.m_algorithm == nullptr) {
            return false;
        }
        _manifolds.resize(0);
        pair.m_algorithm->getAllContactManifolds(_manifolds);
        for (int i = 0; i < _manifolds.size(); ++i) {
            if (_manifolds[i]->getNumContacts() > 0) {
                return true;
            }
        }
        return false;
    }

    // Reused from pair to pair, so that a step allocates nothing.
    btManifoldArray _manifolds;
};

// Bullet's default pools hold 4,096 contact manifolds and as many collision algorithms (some
// 4 MB), sized for worlds of thousands of bodies. A table of a few dozen colliders never keeps more
// than a few hundred of either, and Bullet takes any more from the heap when a pool runs out.
btDefaultCollisionConstructionInfo TablePools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

}  // namespace

BulletWorld::BulletWorld()
    : _filter(std::make_unique<CollisionFilter>()),
      _configuration(std::make_unique<btDefaultCollisionConfiguration>(TablePools())),
      _dispatcher(std::make_unique<TriggerDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _world(std::make_unique<DynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                             _configuration.get())) {
    // Bullet keeps the calm time before sleep in one global.
    gDeactivationTime = SleepSeconds;
    _broadphase->getOverlappingPairCache()->setOverlapFilterCallback(_filter.get());
    _world->setGravity(btVector3(0, -Gravity, 0));
    // Only awake objects get new bounds each step; the world refreshes any other that it moves.
    _world->setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() {
    for (auto& collider : _colliders) {
        if (collider->IsInWorld()) {
            Leave(*collider);
        }
    }
}

void BulletWorld::AddObject(SceneObject& object) {
    if (std::any_of(_colliders.begin(), _colliders.end(),
                    [&](const auto& collider) { return &collider->GetObject() == &object; })) {
        return;
    }
    auto* rigidBody = object.GetComponent<RigidBody>();
    bool hasBody = false;
    for (const auto& component : object.GetComponents()) {
        auto* box = dynamic_cast<BoxCollider*>(component.get());
        if (box == nullptr) {
            continue;
        }
        // The first solid box shapes the rigid body; any other box follows the object.
        PhysicsCollider::Kind kind = box->isTrigger ? PhysicsCollider::Kind::Trigger
                                     : rigidBody != nullptr && !hasBody
                                         ? PhysicsCollider::Kind::Body
                                         : PhysicsCollider::Kind::Static;
        auto collider = std::make_unique<PhysicsCollider>(kind, object, *box);
        if (kind == PhysicsCollider::Kind::Body) {
            hasBody = true;
            _bodies.push_back(std::make_unique<SimulatedBody>(*collider, *rigidBody));
            _bodies.back()->SyncFromScene();
        }
        PhysicsCollider& added = *collider;
        _colliders.push_back(std::move(collider));
        if (added.TakesPart()) {
            Join(added);
        }
    }
    if (rigidBody != nullptr && !hasBody) {
        hostlog::Line("physics",
                      "'" + object.GetName() +
                          "' has a rigid body but no solid box collider; it does not move");
    }
}

void BulletWorld::RemoveObject(SceneObject& object) {
    auto owned = [&](const auto& entry) { return &entry->GetObject() == &object; };
    std::erase_if(_bodies, [&](const auto& body) { return owned(&body->GetCollider()); });
    bool hadColliders = false;
    for (auto& collider : _colliders) {
        if (owned(collider)) {
            hadColliders = true;
            if (collider->IsInWorld()) {
                Leave(*collider);
            }
        }
    }
    if (!hadColliders) {
        return;
    }
    std::erase_if(_colliders, owned);
    std::erase_if(_impacts, [&](const PhysicsImpact& impact) {
        return impact.first == &object || impact.second == &object;
    });
    // The object is still alive here, so the triggers it touched can be told it left. Their hooks
    // may add objects, so the list is walked by index.
    for (std::size_t i = 0; i < _colliders.size(); ++i) {
        PhysicsCollider& trigger = *_colliders[i];
        if (trigger.IsTrigger() && trigger.GetContacts().Forget(object)) {
            TriggerContacts::ReportExit(trigger.GetObject(), object);
        }
    }
}

void BulletWorld::Step(float seconds) {
    ++_stepCount;
    SyncFromScene();
    for (auto& body : _bodies) {
        if (body->GetCollider().IsInWorld()) {
            body->ApplyPushes(seconds);
        } else {
            body->DropPushes();
        }
    }
    // One internal step of exactly this length: the host already steps at a fixed rate.
    _world->stepSimulation(seconds, 0);
    for (auto& body : _bodies) {
        if (body->GetCollider().IsInWorld()) {
            body->WriteBack(seconds);
        }
    }
    for (auto& collider : _colliders) {
        collider->Rest();
    }
    CollectImpacts();
    CollectTriggerContacts();
    ReportTriggerContacts();
}

bool BulletWorld::HasAwakeBody() const {
    // An active body not yet in the world counts too: it joins at the next step.
    return std::any_of(_bodies.begin(), _bodies.end(), [](const auto& body) {
        return body->GetCollider().TakesPart() && !body->GetRigidBody().IsSleeping();
    });
}

void BulletWorld::SyncFromScene() {
    for (auto& body : _bodies) {
        PhysicsCollider& collider = body->GetCollider();
        if (collider.TakesPart() && body->SyncFromScene() && collider.IsInWorld()) {
            _world->updateSingleAabb(&collider.GetCollisionObject());
        }
    }
    ParentFrames parents;
    for (auto& collider : _colliders) {
        if (!collider->TakesPart()) {
            if (collider->IsInWorld()) {
                Leave(*collider);
            }
            continue;
        }
        bool moved =
            collider->GetKind() != PhysicsCollider::Kind::Body && collider->FollowObject(parents);
        if (!collider->IsInWorld()) {
            Join(*collider);
        } else if (moved && collider->KeepsOwnBounds()) {
            PlaceBounds(*collider);
        } else if (moved) {
            _world->updateSingleAabb(&collider->GetCollisionObject());
        }
    }
}

void BulletWorld::Join(PhysicsCollider& collider) {
    if (btRigidBody* body = collider.GetRigidBody()) {
        _world->addRigidBody(body, collider.GetFilterGroup(), collider.GetFilterMask());
    } else {
        _world->addCollisionObject(&collider.GetCollisionObject(), collider.GetFilterGroup(),
                                   collider.GetFilterMask());
        collider.Wake();
    }
    collider.SetInWorld(true);
    if (collider.KeepsOwnBounds()) {
        PlaceBounds(collider);
    }
}

void BulletWorld::PlaceBounds(PhysicsCollider& collider) {
    if (collider.RefreshBounds()) {
        btCollisionObject& object = collider.GetCollisionObject();
        _broadphase->setAabb(object.getBroadphaseHandle(), ToBullet(collider.GetBoundsMin()),
                             ToBullet(collider.GetBoundsMax()), _dispatcher.get());
    }
}

void BulletWorld::Leave(PhysicsCollider& collider) {
    if (btRigidBody* body = collider.GetRigidBody()) {
        _world->removeRigidBody(body);
    } else {
        _world->removeCollisionObject(&collider.GetCollisionObject());
    }
    collider.SetInWorld(false);
    // A trigger that leaves hears nothing more, neither of what it touched nor of their leaving.
    collider.GetContacts().Clear();
}

void BulletWorld::CollectImpacts() {
    for (int i = 0; i < _dispatcher->getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *_dispatcher->getManifoldByIndexInternal(i);
        PhysicsCollider& collider0 = PhysicsCollider::Of(*manifold.getBody0());
        PhysicsCollider& collider1 = PhysicsCollider::Of(*manifold.getBody1());
        if (collider0.IsTrigger() || collider1.IsTrigger()) {
            continue;
        }
        // Bullet ages a point once in the step that found it: older points were touching before,
        // and what they carry is weight, not a blow.
        float impulse = 0.0f;
        btVector3 weighted(0, 0, 0);
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            if (point.getLifeTime() <= 1 && point.getAppliedImpulse() > 0) {
                impulse += static_cast<float>(point.getAppliedImpulse());
                // A fast die sinks into what it hits within one step: between the two surfaces.
                btVector3 middle = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) / 2;
                weighted += middle * point.getAppliedImpulse();
            }
        }
        if (impulse >= ImpactThreshold) {
            _impacts.push_back({&collider0.GetObject(), &collider1.GetObject(),
                                FromBullet(weighted / impulse), impulse});
        }
    }
}

void BulletWorld::CollectTriggerContacts() {
    for (auto& collider : _colliders) {
        if (collider->IsTrigger()) {
            collider->GetContacts().BeginStep();
        }
    }
    // The step's narrowphase already holds every true contact; a trigger's are those with points.
    for (int i = 0; i < _dispatcher->getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *_dispatcher->getManifoldByIndexInternal(i);
        PhysicsCollider& collider0 = PhysicsCollider::Of(*manifold.getBody0());
        PhysicsCollider& collider1 = PhysicsCollider::Of(*manifold.getBody1());
        if (collider0.IsTrigger() == collider1.IsTrigger()) {
            continue;
        }
        PhysicsCollider& trigger = collider0.IsTrigger() ? collider0 : collider1;
        PhysicsCollider& other = collider0.IsTrigger() ? collider1 : collider0;
        if (!trigger.IsRelatedTo(other) && Touches(manifold)) {
            trigger.GetContacts().Add(other.GetObject());
        }
    }
}

void BulletWorld::ReportTriggerContacts() {
    // Hooks may add objects (and so colliders), or deactivate any object: walk by index, and let
    // activity changes take effect at the next step.
    for (std::size_t i = 0; i < _colliders.size(); ++i) {
        PhysicsCollider& trigger = *_colliders[i];
        if (trigger.IsTrigger() && trigger.IsInWorld()) {
            trigger.GetContacts().Report(trigger.GetObject());
        }
    }
}

std::optional<RayHit> BulletWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance) {
    float length = direction.Length();
    if (length == 0.0f || maxDistance <= 0.0f) {
        return std::nullopt;
    }
    SyncFromScene();
    btVector3 from = ToBullet(origin);
    btVector3 to = ToBullet(origin + direction * (maxDistance / length));
    TapRayCallback callback(from, to);
    _world->rayTest(from, to, callback);
    if (!callback.hasHit()) {
        return std::nullopt;
    }
    return RayHit{&PhysicsCollider::Of(*callback.m_collisionObject).GetObject(),
                  FromBullet(callback.m_hitPointWorld),
                  static_cast<float>(callback.m_closestHitFraction) * maxDistance};
}

int BulletWorld::OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation, int layerMask,
                            std::span<SceneObject*> results) {
    if (results.empty()) {
        return 0;
    }
    SyncFromScene();
    std::unique_ptr<btBoxShape> box = PhysicsCollider::MakeBox(halfExtents);
    btCollisionObject query;
    query.setCollisionShape(box.get());
    query.setWorldTransform(btTransform(ToBullet(orientation.Normalized()), ToBullet(center)));
    OverlapCallback callback(query, layerMask, results);
    _world->contactTest(&query, callback);
    return callback.GetCount();
}
