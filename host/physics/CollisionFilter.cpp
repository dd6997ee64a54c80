// The broadphase pair filter of the physics world.
#include "host/physics/CollisionFilter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "host/physics/PhysicsCollider.h"

bool CollisionFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                              btBroadphaseProxy* proxy1) const {
    if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0 ||
        (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0) {
        return false;
    }
    // Pairs are filtered once, when their boxes first overlap, so the walk up the parents is rare.
    const auto* object0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* object1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    // A query's own box belongs to no collider.
    if (object0->getUserPointer() == nullptr || object1->getUserPointer() == nullptr) {
        return true;
    }
    return !PhysicsCollider::Of(*object0).IsRelatedTo(PhysicsCollider::Of(*object1));
}
